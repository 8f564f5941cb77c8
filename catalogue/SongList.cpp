#include "catalogue/SongList.h"

#include "catalogue/LineReader.h"
#include "catalogue/RunTime.h"
#include "catalogue/SongRecord.h"

namespace zv {

void SongList::Clear() {
    title.clear();
    sizeText.clear();
    duration.clear();
    songKey.clear();
    recencyCode.clear();
    sizeMb.clear();
}

void SongList::Append(std::string_view columnTitle, float mb, std::string_view durationText,
                      std::string_view key, std::string_view code) {
    title.emplace_back(columnTitle);
    sizeText.push_back(SizeText(mb));
    duration.emplace_back(durationText);
    songKey.emplace_back(key);
    recencyCode.emplace_back(code);
    sizeMb.push_back(mb);
}

float ReadSongsOfEntry(const EntryRead& entry, SongList& songs) {
    float total = 0.0f;
    // A run is short; a small buffer keeps a click on a performer cheap.
    LineReader reader(64 * 1024);
    if (!reader.Open(entry.path) || !reader.Seek(entry.offset))
        return total;
    const std::string_view code = Trim(entry.recencyCode);
    std::string_view line;
    while (reader.Next(line)) {
        if (IsBlankLine(line))
            continue;
        SongRecord record = SplitSongLine(line);
        if (!EqualNoCase(record[kPerformer], entry.performer))
            break;
        if (entry.onlyThisCode && !EqualNoCase(record[kRecencyCode], code))
            continue;
        float mb = SizeToMB(record[kSizeBytes]);
        songs.Append(record[kTitle], mb, record[kDuration], record[kSongKey], record[kRecencyCode]);
        total = total + mb;
    }
    return total;
}

} // namespace zv
