#include "catalogue/SongList.h"

#include "base/LineReader.h"
#include "base/Platform.h"
#include "base/RunTime.h"
#include "catalogue/SongRecord.h"

#include <cstring>

namespace zv {

namespace {

// A piece holds the lines of many screenfuls of rows, so that rows read one after the other (all
// hits of a search printed or added) take few reads of the file; it starts a little before the
// line asked for, so that the rows above it, which a view paints when it scrolls up, are in it too.
constexpr std::size_t kPiece = std::size_t{256} << 10;
constexpr std::uint64_t kPieceBefore = std::uint64_t{16} << 10;

} // namespace

void SongList::Clear() {
    std::vector<std::int32_t>().swap(fileNumber);
    std::vector<std::uint64_t>().swap(offset);
    fileStamp.clear();
}

bool SongList::FileUnchanged(const ListFiles& files, std::int32_t file) const {
    if (file < 0 || static_cast<std::size_t>(file) >= files.Count() ||
        static_cast<std::size_t>(file) >= fileStamp.size())
        return false;
    ListFiles::Stamp now;
    return ReadStamp(files[static_cast<std::size_t>(file)].path, now) &&
           now == fileStamp[static_cast<std::size_t>(file)];
}

bool SongLineReader::LineInPiece(std::int32_t fileNumber, const ListFiles::Stamp& stamp, std::uint64_t offset,
                                 std::string_view& line) const {
    if (fileNumber != file_ || !(stamp == stamp_) || offset < start_ || offset >= start_ + size_)
        return false;
    const char* begin = piece_.get() + (offset - start_);
    const std::size_t rest = size_ - static_cast<std::size_t>(offset - start_);
    const void* lf = std::memchr(begin, '\n', rest);
    std::size_t length = rest;
    if (lf != nullptr)
        length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    else if (!reachesEnd_)
        return false; // the line goes on beyond the piece
    if (lf != nullptr && length > 0 && begin[length - 1] == '\r')
        --length;
    line = std::string_view(begin, length);
    return true;
}

bool SongLineReader::ReadPiece(const std::string& path, std::uint64_t offset, std::size_t size) {
    file_ = -1;
    if (size > capacity_ || (capacity_ > kPiece && size <= kPiece)) {
        // A piece grown for a long line is not kept once lines are ordinary again. Every byte
        // used is read into it first: it need not be cleared.
        piece_.reset();
        piece_ = std::make_unique_for_overwrite<char[]>(size);
        capacity_ = size;
    }
    InputFile file;
    if (!file.Open(path))
        return false;
    std::size_t got = 0;
    bool failed = false;
    while (got < size) {
        const std::int64_t n = file.ReadAt(piece_.get() + got, size - got, offset + got);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    file.Close();
    if (failed)
        return false;
    start_ = offset;
    size_ = got;
    reachesEnd_ = got < size;
    return true;
}

bool SongLineReader::LineAt(std::int32_t fileNumber, const std::string& path, const ListFiles::Stamp& stamp,
                            std::uint64_t offset, std::string_view& line) {
    if (LineInPiece(fileNumber, stamp, offset, line))
        return true;
    ListFiles::Stamp now;
    if (!ReadStamp(path, now) || !(now == stamp))
        return false;
    if (!ReadPiece(path, offset > kPieceBefore ? offset - kPieceBefore : 0, kPiece))
        return false;
    file_ = fileNumber;
    stamp_ = stamp;
    if (LineInPiece(fileNumber, stamp, offset, line))
        return true;
    if (reachesEnd_)
        return false; // the file ends before the offset
    // A line longer than a piece: its length first, then the whole of it in a piece of its own.
    std::uint64_t length = 0;
    if (!LineLength(path, offset, length) || !ReadPiece(path, offset, static_cast<std::size_t>(length) + 1))
        return false;
    file_ = fileNumber;
    stamp_ = stamp;
    return LineInPiece(fileNumber, stamp, offset, line);
}

bool SongLineReader::LineLength(const std::string& path, std::uint64_t offset, std::uint64_t& length) {
    InputFile file;
    if (!file.Open(path))
        return false;
    char chunk[4096];
    length = 0;
    bool read = true;
    for (;;) {
        const std::int64_t n = file.ReadAt(chunk, sizeof chunk, offset + length);
        if (n <= 0) {
            read = n == 0; // the line ends with the file
            break;
        }
        if (const void* lf = std::memchr(chunk, '\n', static_cast<std::size_t>(n))) {
            length += static_cast<std::uint64_t>(static_cast<const char*>(lf) - chunk);
            break;
        }
        length += static_cast<std::uint64_t>(n);
    }
    return read;
}

void SongLineReader::Release() {
    piece_.reset();
    capacity_ = 0;
    size_ = 0;
    file_ = -1;
}

namespace {

bool LineOfRow(SongLineReader& reader, const ListFiles& files, const SongList& rows, std::int32_t r,
               std::string_view& line) {
    if (r < 0 || r >= rows.Count())
        return false;
    const std::int32_t file = rows.fileNumber[static_cast<std::size_t>(r)];
    const auto f = static_cast<std::size_t>(file);
    if (file < 0 || f >= files.Count() || f >= rows.fileStamp.size())
        return false;
    return reader.LineAt(file, files[f].path, rows.fileStamp[f], rows.offset[static_cast<std::size_t>(r)],
                         line);
}

} // namespace

bool ReadSongRow(SongLineReader& reader, const ListFiles& files, const SongList& rows, std::int32_t r,
                 bool searchHit, SongRow& row) {
    std::string_view line;
    if (!LineOfRow(reader, files, rows, r, line)) {
        row = SongRow();
        return false;
    }
    const SongRecord record = SplitSongLine(line);
    row.title.assign(record[kTitle]);
    row.performer.assign(record[kPerformer]);
    row.shownTitle = row.title;
    if (searchHit) {
        row.shownTitle += " -";
        row.shownTitle += row.performer;
    }
    row.sizeMb = SizeToMB(record[kSizeBytes]);
    row.sizeText = SizeText(row.sizeMb);
    row.duration.assign(record[kDuration]);
    row.recencyCode.assign(record[kRecencyCode]);
    row.songKey.assign(record[kSongKey]);
    return true;
}

float ReadSongsOfEntry(const EntryRead& entry, SongList& songs) {
    float total = 0.0f;
    // The entry's offset belongs to the file as it was indexed.
    songs.fileStamp = entry.files.Stamps();
    const auto f = static_cast<std::size_t>(entry.fileNumber);
    if (entry.fileNumber < 0 || f >= entry.files.Count())
        return total;
    ReadRun(entry.files[f].path, entry.offset, entry.performer, entry.recencyCode, entry.onlyThisCode,
            [&](const SongRecord& record, std::uint64_t lineOffset) {
                songs.Append(entry.fileNumber, lineOffset);
                total = total + SizeToMB(record[kSizeBytes]);
                return true;
            });
    return total;
}

} // namespace zv
