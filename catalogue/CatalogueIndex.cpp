#include "catalogue/CatalogueIndex.h"

#include "base/LineReader.h"
#include "base/RunTime.h"
#include "base/Threads.h"
#include "catalogue/SongRecord.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zv {

namespace {

template <typename Word> Word Load(const char* at) {
    Word w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

// Byte-wise equality written out with word loads (the last one overlapping), so that the short
// fields of a line are compared without a call: nearly every line of a list file is compared once.
[[gnu::always_inline]] inline bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (Load<std::uint64_t>(x + i) != Load<std::uint64_t>(y + i))
                return false;
        }
        return Load<std::uint64_t>(x + n - 8) == Load<std::uint64_t>(y + n - 8);
    }
    if (n >= 4)
        return Load<std::uint32_t>(x) == Load<std::uint32_t>(y) &&
               Load<std::uint32_t>(x + n - 4) == Load<std::uint32_t>(y + n - 4);
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

// Tells whether a line holds the given performer field, with a ';' after it, where the line before
// held it: the test the scanning loop makes on nearly every line of a list file. A line that passes
// has that field as PerformerFieldAt reads it.
class FieldMatch {
public:
    // Matches no line.
    FieldMatch() = default;
    // The field starts at byte `from` of a line; its ';' then stands at from + field.size().
    FieldMatch(std::size_t from, std::string_view field)
        : from_(from), end_(from + field.size()), field_(field) {}

    // Whether the line (with or without its end) holds the field there.
    [[gnu::always_inline]] bool In(std::string_view line) const {
        return line.size() > end_ && line[end_] == ';' &&
               SameBytes(line.substr(from_, field_.size()), field_);
    }

private:
    std::size_t from_ = 0;
    std::size_t end_ = std::string_view::npos; // npos where nothing matches
    std::string_view field_;
};

// Equal with A-Z folded. Texts of different lengths, as two performers' names nearly always are,
// are told apart without a call.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (SameBytes(a, b) || EqualNoCase(a, b));
}

// Up to 10 bytes (a recency code, or the untrimmed first 10 bytes of a line) packed into numbers,
// zero-padded, with the length, so that two of them compare at once.
struct Packed10 {
    std::uint64_t head = 0;
    std::uint16_t tail = 0;
    std::uint16_t size = 0;
    bool operator==(const Packed10&) const = default;
};

// The first 10 bytes of a line as they stand; false for a line shorter than 10 bytes.
bool PackPrefix(std::string_view line, Packed10& packed) {
    static_assert(kRecencyWidth == sizeof packed.head + sizeof packed.tail);
    if (line.size() < kRecencyWidth)
        return false;
    std::memcpy(&packed.head, line.data(), sizeof packed.head);
    std::memcpy(&packed.tail, line.data() + sizeof packed.head, sizeof packed.tail);
    packed.size = kRecencyWidth;
    return true;
}

// A code of at most 10 bytes with A-Z folded, so that equal packs mean EqualNoCase.
Packed10 PackFolded(std::string_view code) {
    char bytes[kRecencyWidth] = {};
    for (std::size_t i = 0; i < code.size(); ++i)
        bytes[i] = FoldAscii(code[i]);
    Packed10 packed;
    std::memcpy(&packed.head, bytes, sizeof packed.head);
    std::memcpy(&packed.tail, bytes + sizeof packed.head, sizeof packed.tail);
    packed.size = static_cast<std::uint16_t>(code.size());
    return packed;
}

struct PackHash {
    std::size_t operator()(const Packed10& p) const {
        const std::uint64_t mixed =
            (p.head ^ (std::uint64_t{p.tail} << 48 | std::uint64_t{p.size} << 32)) * 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>(mixed ^ mixed >> 29);
    }
};

// A line's recency code, trimmed from its first 10 bytes: its number in the index's column of
// codes, and the number that the file's indexer gave its A-Z-folded form.
struct LineCode {
    TextColumn::Number text;
    std::uint32_t number;
};

// Numbers the different recency codes of a list file, letter case folded, from 0 in the order met.
class FoldedCodeNumbers {
public:
    std::uint32_t Of(const Packed10& folded) {
        const auto [at, added] = numbers_.try_emplace(folded, static_cast<std::uint32_t>(numbers_.size()));
        return at->second;
    }

private:
    std::unordered_map<Packed10, std::uint32_t, PackHash> numbers_;
};

// The code numbers that the current performer run has had. A file has a few dozen codes, whose
// numbers are bits of a few words; any further ones go into a hash set, so that a file with
// thousands of codes costs no more per line than one with ten.
class RunCodes {
public:
    void Restart(std::uint32_t number) {
        bits_.fill(0);
        if (!more_.empty())
            more_.clear();
        AddIfNew(number);
    }
    // Adds the code unless the run has it already; true when it was new.
    bool AddIfNew(std::uint32_t number) {
        if (number >= kInBits)
            return more_.insert(number).second;
        const std::uint64_t bit = std::uint64_t{1} << number % 64;
        const bool isNew = (bits_[number / 64] & bit) == 0;
        bits_[number / 64] |= bit;
        return isNew;
    }

private:
    static constexpr std::uint32_t kInBits = 256;
    std::array<std::uint64_t, kInBits / 64> bits_{};
    std::unordered_set<std::uint32_t> more_;
};

// The codes of the first 10 bytes a list file's lines begin with, remembered: a file has only a
// few dozen different ones, and looking one up costs less than trimming, folding and numbering it
// again. Each prefix has one place, among many more places than a file has prefixes, so that two
// of them seldom meet; one that meets another there takes it over.
//
// A place also knows the last performer run that had a line with its prefix: a line that repeats
// such a prefix byte for byte carries a code the run has, which settles nearly every line with one
// look at one place.
class CodeMemo {
public:
    // Codes new to the index are numbered in `codes`.
    explicit CodeMemo(TextColumn& codes) : codes_(codes) {}

    // The code of a line; `raw` holds its first 10 bytes when `full` says that it has that many,
    // and s is their place. Afterwards a full prefix has its place.
    LineCode Of(std::string_view line, const Packed10& raw, std::size_t s, bool full) {
        if (!full)
            return Compute(line);
        Entry& e = slots_[s];
        if (e.raw == raw) // an empty place holds a size of 0, which no full prefix has
            return e.code;
        const LineCode code = Compute(line);
        e = {raw, 0, code};
        return code;
    }

    // Whether run number `run` has had a line with these first 10 bytes, whose place is s.
    bool KnownInRun(const Packed10& raw, std::size_t s, std::uint64_t run) const {
        const Entry& e = slots_[s];
        return e.run == run && e.raw == raw;
    }
    // Run number `run` has had a line with the first 10 bytes to which Of has just given place s.
    void NoteInRun(std::size_t s, std::uint64_t run) { slots_[s].run = run; }

    // The place of a line's first 10 bytes.
    static std::size_t Slot(const Packed10& raw) {
        const std::uint64_t mixed = (raw.head ^ std::uint64_t{raw.tail} << 48) * 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>(mixed >> (64 - kSlotBits));
    }

private:
    static constexpr int kSlotBits = 8;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    struct Entry {
        Packed10 raw;
        std::uint64_t run; // the last run that had the prefix; runs are numbered from 1
        LineCode code;
    };

    LineCode Compute(std::string_view line) {
        std::string_view text = RecencyCodeOf(line);
        return {codes_.AddText(text), numbers_.Of(PackFolded(text))};
    }
    TextColumn& codes_;
    std::array<Entry, kSlots> slots_{};
    FoldedCodeNumbers numbers_;
};

// Indexes the lines of one list file, one after the other.
//
// A run never continues into another file. Within a run, a line whose performer field is the same
// bytes as that of the line before belongs to the run without trimming or folding: the bytes stand
// after the third separator, and the ';' after them at fieldEnd_. fieldEnd_ is npos while no run is
// open or the separators are not measured yet, and where the field would end within the first 10
// bytes: a line that passes the test then has 10 bytes before its end.
class FileIndexer {
public:
    FileIndexer(CatalogueIndex& index, std::int32_t fileNumber)
        : index_(index), fileNumber_(fileNumber), firstEntry_(index.Count()), codes_(index.recencyCode) {}

    // What a line is compared with to tell that it goes on with the current run and its
    // performer field: kept by the scanning loop, where it can stay in registers, and given anew
    // by every line that OtherLine takes.
    struct RunView {
        FieldMatch field; // matches no line while fieldEnd_ is npos
        std::uint64_t run;
    };
    RunView View() const {
        return {fieldEnd_ == std::string_view::npos ? FieldMatch() : FieldMatch(third_ + 1, previousField_),
                run_};
    }

    // A line with its end (LF, or CR LF; the last line of a file may have none), which starts at
    // that offset in the file; `view` is what View gave after the line before.
    [[gnu::always_inline]] void Line(std::string_view line, std::uint64_t offset, RunView& view) {
        // Most lines: the run goes on with a code it has had. Such a line holds a ';' before its
        // end, so it is no blank line.
        if (view.field.In(line)) {
            Packed10 raw;
            PackPrefix(line, raw); // the line has 10 bytes before its end (see fieldEnd_)
            const std::size_t slot = CodeMemo::Slot(raw);
            if (!codes_.KnownInRun(raw, slot, view.run))
                LineOfRun(line, offset, raw, slot);
            return;
        }
        OtherLine(WithoutLineEnd(line), offset);
        view = View();
    }

private:
    // A line with the performer field of the line before, whose first 10 bytes (raw, at place
    // slot) the run has not had.
    [[gnu::noinline]] void LineOfRun(std::string_view line, std::uint64_t offset, const Packed10& raw,
                                     std::size_t slot) {
        const LineCode code = codes_.Of(line, raw, slot, true);
        codes_.NoteInRun(slot, run_);
        if (!runCodes_.AddIfNew(code.number))
            return;
        if (runKeyIsLast_) {
            index_.AppendGroup(code.text, offset, fileNumber_);
        } else {
            index_.Append(index_.performer.AddText(runKey_), code.text, offset, fileNumber_, 0);
            runKeyIsLast_ = true;
        }
    }

    // Any other line, without its end: blank, a performer field written otherwise, or another
    // performer.
    [[gnu::noinline]] void OtherLine(std::string_view line, std::uint64_t offset) {
        // Every white-space byte is at most a blank, so a line starting above one is no blank line.
        if (line.empty() || (static_cast<unsigned char>(line.front()) <= ' ' && IsBlankLine(line)))
            return;
        if (third_ == std::string_view::npos)
            third_ = ThirdSeparator(line);
        std::string_view field = PerformerFieldAt(line, third_);
        std::string_view key = Trim(field);
        Packed10 raw;
        const bool fullPrefix = PackPrefix(line, raw);
        const std::size_t slot = CodeMemo::Slot(raw);
        const LineCode code = codes_.Of(line, raw, slot, fullPrefix);
        const bool inRun = index_.Count() > firstEntry_;
        if (!inRun || !SameNoCase(key, index_.performer.back())) {
            ++run_;
            runCodes_.Restart(code.number);
            index_.Append(index_.performer.AddText(key), code.text, offset, fileNumber_, 1);
            runKeyIsLast_ = true;
        } else if (runCodes_.AddIfNew(code.number)) {
            AppendFurtherGroup(key, code.text, offset);
            runKeyIsLast_ = true;
        } else {
            // The run goes on under another spelling of its performer, which names its next further
            // group.
            runKeyIsLast_ = SameBytes(key, index_.performer.back());
        }
        if (fullPrefix)
            codes_.NoteInRun(slot, run_);
        previousField_.assign(field);
        runKey_ = std::string_view(previousField_)
                      .substr(static_cast<std::size_t>(key.data() - field.data()), key.size());
        fieldEnd_ = third_ == std::string_view::npos || third_ + 1 + field.size() < kRecencyWidth - 1
                        ? std::string_view::npos
                        : third_ + 1 + field.size();
    }

    // Appends a further recency group of the current run. Its performer is its first line's,
    // which is nearly always spelt as the entry before it, whose number it then takes without a
    // look-up.
    void AppendFurtherGroup(std::string_view performer, TextColumn::Number code, std::uint64_t offset) {
        if (SameBytes(performer, index_.performer.back()))
            index_.AppendGroup(code, offset, fileNumber_);
        else
            index_.Append(index_.performer.AddText(performer), code, offset, fileNumber_, 0);
    }

    CatalogueIndex& index_;
    const std::int32_t fileNumber_;
    const std::int32_t firstEntry_;              // entries before are other files'
    std::size_t third_ = std::string_view::npos; // not yet measured
    std::size_t fieldEnd_ = std::string_view::npos;
    std::string previousField_;
    std::string_view runKey_;   // previousField_ trimmed: the performer of the run's further groups
    bool runKeyIsLast_ = false; // runKey_ has the bytes of the last entry's performer
    std::uint64_t run_ = 0;     // the number of the current run
    RunCodes runCodes_;
    CodeMemo codes_;
};

// Indexes one list file with a reader whose buffer is reused from file to file.
void IndexByReading(LineReader& reader, const std::string& path, std::int32_t fileNumber,
                    CatalogueIndex& index) {
    if (!OpenListFile(reader, path))
        return;
    FileIndexer indexer(index, fileNumber);
    FileIndexer::RunView view = indexer.View();
    std::string_view block;
    std::uint64_t blockOffset = 0;
    while (reader.NextBlock(block, blockOffset))
        ForEachLineWithEnd(
            block, [&](std::string_view line, std::size_t at)
                       __attribute__((always_inline)) { indexer.Line(line, blockOffset + at, view); });
}

// Indexes one list file with a reader whose buffer is reused from file to file. A file that changes
// while it is read (the vendor's tool writes a new list over it) is read again, so that its entries
// come from one version of the file, and `stamp` tells which.
void IndexFile(LineReader& reader, const std::string& path, std::int32_t fileNumber, CatalogueIndex& index,
               ListFiles::Stamp& stamp) {
    constexpr int kAttempts = 3;
    const std::size_t before = index.performer.size();
    for (int attempt = 1;; ++attempt) {
        ListFiles::Stamp after;
        const bool known = ReadStamp(path, stamp);
        IndexByReading(reader, path, fileNumber, index);
        if (!known || (ReadStamp(path, after) && after == stamp) || attempt == kAttempts)
            return;
        index.Truncate(before);
    }
}

} // namespace

void CatalogueIndex::Clear() {
    performer.clear();
    recencyCode.clear();
    offset.clear();
    fileNumber.clear();
    startsRun.clear();
}

namespace {

// Room for performer names: a run of a generated catalogue has about three entries, and a name is
// some 20 bytes long.
constexpr std::size_t kNameBytesPerEntry = 8;

} // namespace

void CatalogueIndex::Reserve(std::size_t entries) {
    performer.reserve(entries);
    performer.ReserveTexts(entries / 2, entries * kNameBytesPerEntry);
    recencyCode.reserve(entries);
    offset.reserve(entries);
    fileNumber.reserve(entries);
    startsRun.reserve(entries);
}

void CatalogueIndex::Append(const CatalogueIndex& other) {
    performer.Append(other.performer);
    recencyCode.Append(other.recencyCode);
    offset.insert(offset.end(), other.offset.begin(), other.offset.end());
    fileNumber.insert(fileNumber.end(), other.fileNumber.begin(), other.fileNumber.end());
    startsRun.insert(startsRun.end(), other.startsRun.begin(), other.startsRun.end());
}

void CatalogueIndex::Truncate(std::size_t entries) {
    performer.Truncate(entries);
    recencyCode.Truncate(entries);
    if (entries < offset.size()) {
        offset.resize(entries);
        fileNumber.resize(entries);
        startsRun.resize(entries);
    }
}

void CatalogueIndex::Exchange(std::int32_t i, std::int32_t j) {
    performer.SwapElements(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    recencyCode.SwapElements(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    std::swap(offset[i], offset[j]);
    std::swap(fileNumber[i], fileNumber[j]);
    std::swap(startsRun[i], startsRun[j]);
}

void IndexListFile(const std::string& path, std::int32_t fileNumber, CatalogueIndex& index) {
    LineReader reader;
    ListFiles::Stamp stamp;
    IndexFile(reader, path, fileNumber, index, stamp);
}

namespace {

// Room for the entries of that many bytes of list files. A generated catalogue has one entry per
// 380 bytes or so; the reserve is generous, since pages of it that are never written cost nothing.
std::size_t EntriesToReserve(std::uint64_t bytes) {
    return static_cast<std::size_t>(bytes / 256) + 64;
}

} // namespace

void BuildIndex(ListFiles& files, CatalogueIndex& index, std::size_t threads) {
    index.Clear();
    const std::size_t count = files.Count();
    for (std::size_t f = 0; f < count; ++f)
        ReadStamp(files[f].path, files[f].stamp);
    index.Reserve(EntriesToReserve(files.Bytes()));

    // No run continues from one list file into the next, so the files can be indexed apart and
    // joined in file order: the result is the same as one pass over all files. Each thread takes the
    // next file that no thread has taken and indexes it apart, into memory that it uses again for
    // its next file; as soon as the files before it are in the index, it appends the file's entries
    // and takes the next one. The appends, one at a time, thus go on while the other threads index
    // later files, and nothing is left to join at the end.
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    std::mutex lock;
    std::condition_variable appended; // `joined` grew, or a thread failed
    std::size_t taken = 0;            // the files [0, taken) are taken
    std::size_t joined = 0;           // and [0, joined) are in the index
    bool failed = false;              // a thread threw: the others stop
    RunOnThreads(workers, [&](std::size_t) {
        try {
            CatalogueIndex file;
            LineReader reader(LineReader::kCacheSizedBuffer);
            for (;;) {
                std::size_t f = 0;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    if (failed || taken == count)
                        return;
                    f = taken++;
                }
                // Room made once for the whole file: columns that grew as they were written would
                // take new memory from the system and hand the old back, which holds up the other
                // threads, at every growth.
                file.Clear();
                file.Reserve(EntriesToReserve(files[f].stamp.size));
                IndexFile(reader, files[f].path, static_cast<std::int32_t>(f), file, files[f].stamp);
                std::unique_lock<std::mutex> guard(lock);
                appended.wait(guard, [&] { return failed || joined == f; });
                if (failed)
                    return;
                // The files before are in; the threads with later files wait for this one.
                guard.unlock();
                index.Append(file);
                guard.lock();
                ++joined;
                appended.notify_all();
            }
        } catch (...) {
            {
                std::lock_guard<std::mutex> guard(lock);
                failed = true;
            }
            appended.notify_all();
            throw;
        }
    });
}

std::vector<std::int32_t> EntriesOfListFile(const CatalogueIndex& index, std::int32_t fileNumber,
                                            bool orderedByRecency) {
    std::vector<std::int32_t> entries;
    for (std::int32_t i = 0; i < index.Count(); ++i) {
        if (index.fileNumber[i] == fileNumber && (orderedByRecency || index.startsRun[i] == 1))
            entries.push_back(i);
    }
    return entries;
}

} // namespace zv
