#include "selection/SelectionFile.h"

#include "base/LineReader.h"
#include "base/RegularFile.h"
#include "base/RunTime.h"
#include "catalogue/SongRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace zv {

namespace {

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes one header line (it begins with TAB) into the content.
void ReadHeaderLine(std::string_view line, SelectionFileContent& content) {
    std::string_view value = line.substr(1);
    std::int32_t& j = content.personalLines;
    if (j < kEmailField) {
        content.personal[static_cast<std::size_t>(j)] = std::string(value);
        ++j;
    } else if (j == kEmailField) {
        std::size_t u = line.find('\t', 1);
        if (u != std::string_view::npos) {
            content.personal[kEmailField] = std::string(line.substr(1, u - 1));
            content.personal[kDeliveryField] = std::string(line.substr(u + 1));
        } else {
            content.personal[kEmailField] = std::string(value);
            content.personal[kDeliveryField].assign(1, '1'); // by post
        }
        ++j;
    } else {
        // Every further header line is a kind line; the last one counts.
        content.hasKindLine = true;
        content.kindValue = AtoI(value);
    }
}

// The text after the last ';' of a text (all of it when it has none), trimmed. The load tests a
// list line by it before it takes the line's song key (field 6 of SplitSongLine): the key ends
// with it, or is empty when the line has fewer than six separators, and is it when the line has
// exactly six; a key looked for that equals the line's key has the same last stretch. Unlike the
// key it is found from the end of the line, without a look at the rest. Inlined: the load takes it
// of nearly every list line.
[[gnu::always_inline]] inline std::string_view LastStretch(std::string_view text) {
    const std::size_t semicolon = text.rfind(';');
    return Trim(semicolon == std::string_view::npos ? text : text.substr(semicolon + 1));
}

// A quick first test of a list line's last stretch: one bit for each fingerprint of the last
// stretches of the keys looked for. Nearly every line of a catalogue holds none of them, and most
// such lines are turned away here, before anything is looked up; a bit that is set only sends the
// line on to the look-up.
class KeyFilter {
public:
    void Add(std::string_view text) { bits_[Fingerprint(text)] = true; }
    bool MayHold(std::string_view text) const { return bits_[Fingerprint(text)]; }

private:
    static constexpr int kBits = 16;
    // The text's last eight bytes (all of a shorter text) with its length, mixed by one
    // multiplication.
    static std::size_t Fingerprint(std::string_view text) {
        const std::size_t n = std::min<std::size_t>(text.size(), 8);
        std::uint64_t word = 0;
        if (n > 0)
            std::memcpy(&word, text.data() + (text.size() - n), n);
        word ^= static_cast<std::uint64_t>(text.size()) << 59;
        return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15u) >> (64 - kBits));
    }

    std::vector<bool> bits_ = std::vector<bool>(std::size_t{1} << kBits);
};

// The songs still looked for, grouped by recency code and song key, each group in file order, so
// that a list line finds its song in constant time however many songs share a code.
class PendingSongs {
public:
    PendingSongs(const std::vector<std::string>& codes, const std::vector<std::string>& keys)
        : next_(codes.size(), kNone) {
        firstOf_.reserve(codes.size());
        // From the last song to the first, so that each song ends up before the later equal ones.
        for (std::size_t i = codes.size(); i-- > 0;) {
            // A saved code ends at the first TAB of its line, so it never holds one.
            if (codes[i].find('\t') != std::string::npos)
                continue;
            auto [group, isNew] = firstOf_.try_emplace(codes[i] + '\t' + keys[i], i);
            const std::string_view stretch = LastStretch(keys[i]);
            filter_.Add(stretch);
            if (keys[i].find(';') != std::string::npos)
                stretchesOfKeysWithSeparators_.insert(codes[i] + '\t' + std::string(stretch));
            if (keys[i].empty())
                emptyKeyLookedFor_ = true;
            if (!isNew) {
                next_[i] = group->second;
                group->second = i;
            }
            ++remaining_;
        }
    }
    bool Empty() const { return remaining_ == 0; }

    // The earliest pending song with this code whose key equals the line's song key, as adding
    // the song takes it (field 6 of SplitSongLine: the rest of the line after its sixth ';',
    // trimmed); it is no longer pending afterwards.
    std::optional<std::size_t> Take(std::string_view code, std::string_view line) {
        if (code.find('\t') != std::string_view::npos)
            return std::nullopt;
        // The line's key equals a non-empty key looked for only when the line's code and last
        // stretch are those of that song. The stretch is the key itself for a line with six
        // separators and for every key without ';', so it is looked up first, and the line's key
        // is taken only for the few lines that pass.
        const std::string_view stretch = LastStretch(line);
        if (!filter_.MayHold(stretch))
            return emptyKeyLookedFor_ ? TakeEmptyKey(code, line) : std::nullopt;
        SetSong(code, stretch);
        auto group = firstOf_.find(song_);
        if (group == firstOf_.end() &&
            (stretchesOfKeysWithSeparators_.empty() || !stretchesOfKeysWithSeparators_.contains(song_)))
            return emptyKeyLookedFor_ ? TakeEmptyKey(code, line) : std::nullopt;
        return TakeByKey(code, line, group);
    }

private:
    using Groups = std::unordered_map<std::string, std::size_t>;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void SetSong(std::string_view code, std::string_view key) {
        song_.assign(code);
        song_.push_back('\t');
        song_.append(key);
    }

    // Take for a line that passed the tests of its stretch, song_ and `group` holding the
    // stretch and its look-up. Out of line: few lines get here, and the loop over the lines stays
    // small.
    [[gnu::noinline]] std::optional<std::size_t> TakeByKey(std::string_view code, std::string_view line,
                                                           Groups::iterator group) {
        const std::string_view key = SongLineFields(line).Field(kSongKey);
        // The key ends with the stretch (or is empty), so a key as long as it is the stretch.
        if (code.size() + 1 + key.size() != song_.size()) {
            SetSong(code, key);
            group = firstOf_.find(song_);
        }
        return TakeFrom(group);
    }

    // Take, while an empty key is looked for, for a line turned away by its stretch: a line with
    // fewer than six separators has an empty key, whatever its stretch.
    [[gnu::noinline]] std::optional<std::size_t> TakeEmptyKey(std::string_view code, std::string_view line) {
        if (!SongLineFields(line).Field(kSongKey).empty())
            return std::nullopt;
        SetSong(code, std::string_view());
        return TakeFrom(firstOf_.find(song_));
    }

    // The earliest pending song of the group, which is no longer pending afterwards.
    std::optional<std::size_t> TakeFrom(Groups::iterator group) {
        if (group == firstOf_.end() || group->second == kNone)
            return std::nullopt;
        std::size_t song = group->second;
        group->second = next_[song];
        --remaining_;
        return song;
    }

    // For each song text (code, TAB, key), the earliest pending song (kNone once all are found);
    // next_ links each song to the next equal one in file order.
    Groups firstOf_;
    // The code, TAB and last stretch of every key looked for that holds a ';' (and so differs
    // from its stretch), found or not.
    std::unordered_set<std::string> stretchesOfKeysWithSeparators_;
    KeyFilter filter_;
    bool emptyKeyLookedFor_ = false;
    std::vector<std::size_t> next_;
    std::size_t remaining_ = 0;
    std::string song_; // reused for every line
};

void SearchListFile(LineReader& reader, const std::string& path, PendingSongs& pending,
                    std::vector<std::optional<std::string>>& found) {
    if (!OpenListFile(reader, path))
        return;
    std::string_view line;
    // The width of the recency-code column, measured on the first song line; 0 while unmeasured
    // (a line beginning with ';' leaves it unmeasured), -1 when that line has no ';'.
    std::ptrdiff_t width = 0;
    while (!pending.Empty() && reader.Next(line)) {
        if (IsBlankLine(line))
            continue;
        if (width == 0) {
            std::size_t p = line.find(';');
            width = p == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(p);
        }
        std::string_view code;
        if (width > 0)
            code = TrimRight(line.substr(0, static_cast<std::size_t>(width)));
        if (std::optional<std::size_t> song = pending.Take(code, line))
            found[*song] = std::string(line);
    }
}

} // namespace

void SelectionFileContent::ApplyPersonalData(PersonalData& order) const {
    for (std::int32_t i = 0; i < personalLines && i < kEmailField; ++i)
        order[static_cast<std::size_t>(i)] = personal[static_cast<std::size_t>(i)];
    if (personalLines > kEmailField) {
        order[kEmailField] = personal[kEmailField];
        order[kDeliveryField] = personal[kDeliveryField];
    }
}

std::string_view WithoutFinalCr(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    return bytes;
}

bool ReadSelectionFile(const std::string& path, SelectionFileContent& content) {
    std::string bytes;
    if (!ReadRegularFile(path, bytes))
        return false;
    SelectionFileContent read;
    ForEachLine(WithoutFinalCr(bytes), [&](std::string_view line, std::size_t) {
        std::size_t t = line.find('\t');
        if (t == 0) {
            ReadHeaderLine(line, read);
        } else if (IsBlankLine(line)) {
            return; // an empty line names no song (an editor may leave one at the end)
        } else if (t == std::string_view::npos) {
            read.recencyCode.emplace_back();
            read.songKey.emplace_back(line);
        } else {
            read.recencyCode.emplace_back(line.substr(0, t));
            read.songKey.emplace_back(line.substr(t + 1));
        }
    });
    content = std::move(read);
    return true;
}

std::string FormatSelectionFile(const PersonalData& order, std::int32_t kind, const Selection& selection) {
    std::string bytes;
    for (int i = kNameField; i <= kEmailField; ++i) {
        bytes += '\t';
        bytes += order[static_cast<std::size_t>(i)];
        if (i == kEmailField) {
            bytes += '\t';
            bytes += order[kDeliveryField];
        }
        bytes += "\r\n";
    }
    bytes += '\t';
    bytes += std::to_string(kind);
    bytes += "\r\n";
    for (std::int32_t i = 0; i < selection.Count(); ++i) {
        // A line that began with a TAB would read back as a kind line. So a code that trimming
        // would leave empty (only blanks) is written as held, and a song read from a line without
        // any TAB, which has no code, is written as its key alone: both read back as the same song.
        std::string_view code = TrimRight(selection.RecencyCode(i));
        if (code.empty())
            code = selection.RecencyCode(i);
        if (!code.empty()) {
            bytes += code;
            bytes += '\t';
        }
        bytes += selection.SongKey(i);
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::optional<std::string>> FindSongsInLists(const std::vector<std::string>& listPaths,
                                                         const std::vector<std::string>& recencyCodes,
                                                         const std::vector<std::string>& songKeys) {
    std::vector<std::optional<std::string>> found(recencyCodes.size());
    PendingSongs pending(recencyCodes, songKeys);
    LineReader reader(LineReader::kCacheSizedBuffer); // one buffer for all the files
    for (const std::string& path : listPaths) {
        if (pending.Empty())
            break;
        SearchListFile(reader, path, pending, found);
    }
    return found;
}

} // namespace zv
