// The document's selection file and personal data: saving, the offer to save, loading, and the
// personal-data file and dialog.

#include "base/AtomicFile.h"
#include "base/RunTime.h"
#include "base/UserTexts.h"
#include "catalogue/SongRecord.h"
#include "document/CPesnarikDoc.h"
#include "document/WaitCursorScope.h"
#include "selection/SelectionFile.h"
#include "selection/SelectionKind.h"

namespace zv {

bool CPesnarikDoc::OnSelectionSave() {
    if (untitled_ != 0) {
        std::string path;
        if (!dialogs_->ChooseSaveFile(path))
            return false;
        filePath_ = path;
        return WriteSelectionFile();
    }
    if (modified_)
        return WriteSelectionFile();
    return true;
}

bool CPesnarikDoc::WriteSelectionFile() {
    if (!EditPersonalData()) {
        dialogs_->ShowMessage(text::kNoPersonalData);
        return false;
    }
    return StoreSelectionFile(filePath_);
}

bool CPesnarikDoc::StoreSelectionFile(const std::string& path) {
    int error = 0;
    if (!WriteFileAtomically(path, FormatSelectionFile(orderPersonalData_, selectionKind_, selection_), false,
                             error)) {
        dialogs_->ShowMessage(text::kCannotWrite + path + SaveFailureReason(error));
        return false;
    }
    modified_ = false;
    untitled_ = 0;
    ClearHistory(false);
    return true;
}

bool CPesnarikDoc::OfferToSaveSelection() {
    if (!modified_)
        return true;
    if (!dialogs_->AskYesNo(text::kSaveQuestion))
        return true;
    return OnSelectionSave();
}

bool CPesnarikDoc::SaveModified() {
    return OfferToSaveSelection();
}

void CPesnarikDoc::OnCloseDocument() {
    // A file that could not be read at the start is left as it is unless the user confirmed
    // data since: writing the blanks that stood in for its content would destroy the customer's
    // data, which may well still be in it (a file without read permission).
    if (personalDataUnread_)
        return;
    int error = 0;
    if (!SavePersonalData(error))
        dialogs_->ShowMessage(text::kPersonalDataNotSaved + personalDataPath_ + SaveFailureReason(error));
}

void CPesnarikDoc::OnSelectionOpen() {
    WaitCursorScope wait(*frame_);
    if (!OfferToSaveSelection())
        return;
    std::string path;
    if (!dialogs_->ChooseOpenFile(path))
        return;
    LoadSelectionFile(path);
}

SelectionLoad CPesnarikDoc::LoadSelectionFile(const std::string& path) {
    SelectionLoad load;
    // The whole file is read before anything is reset, so a file that cannot be read leaves the
    // present selection as it is.
    SelectionFileContent content;
    if (!ReadSelectionFile(path, content)) {
        dialogs_->ShowMessage(text::kCannotOpen + path);
        return load;
    }

    // The new selection is made whole before it takes the place of the present one, so that a
    // lack of memory half-way leaves the present one as it was.
    std::vector<std::optional<std::string>> lines =
        FindSongsInLists(lists_.Paths(), content.recencyCode, content.songKey);
    Selection loaded;
    loaded.Reserve(lines.size());
    std::vector<bool> found;
    found.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        found.push_back(lines[i].has_value());
        if (lines[i]) {
            SongRecord record = SplitSongLine(*lines[i]);
            loaded.Append(record[kPerformer], record[kTitle], record[kRecencyCode], record[kSongKey],
                          SizeToMB(record[kSizeBytes]), ParseDuration(record[kDuration]));
        } else {
            // Keeping both texts lets the next save write the song's line back as it was; the key
            // stands in for the unknown title so the row is not blank.
            loaded.Append("", content.songKey[i], content.recencyCode[i], content.songKey[i], 0.0f, 0);
        }
    }
    PersonalData order = storedPersonalData_;
    content.ApplyPersonalData(order);
    std::string newPath = path;

    load.opened = true;
    load.found = std::move(found);
    modified_ = false;
    stopAdding_ = 0;
    ClearSelection();
    orderPersonalData_ = std::move(order);
    selectionPane_->SelectionRowsReset();
    untitled_ = 0;
    filePath_ = std::move(newPath);
    selectionKind_ = KindOfLoadedFile(content.hasKindLine, content.kindValue, content.SongLines());
    selection_ = std::move(loaded);
    for (std::int32_t row = 0; row < selection_.Count(); ++row)
        selectionPane_->SelectionRowInserted(row);
    // Every entry appended counts as a change: a load that found songs leaves the selection
    // modified.
    modified_ = selection_.Count() > 0;
    ClearHistory(modified_);
    selectionPane_->RepaintSelectionPane();
    UpdateSelectionStatus();
    if (std::int32_t missing = load.Missing(); missing > 0)
        dialogs_->ShowMessage(text::kSongsNotFound + std::to_string(missing));
    return load;
}

void CPesnarikDoc::AddLoadedSong(std::string line) {
    SongRecord record = SplitSongLine(line);
    AppendEntry(record[kPerformer], record[kTitle], SizeToMB(record[kSizeBytes]), record[kRecencyCode],
                record[kSongKey], record[kDuration]);
}

void CPesnarikDoc::LoadPersonalData() {
    personalDataUnread_ = zv::LoadPersonalData(personalDataPath_, storedPersonalData_, orderPersonalData_) ==
                          PersonalDataLoad::kUnreadable;
    personalDataUnreadTold_ = false;
}

void CPesnarikDoc::ReportUnreadPersonalData() {
    if (!personalDataUnread_ || personalDataUnreadTold_)
        return;
    personalDataUnreadTold_ = true;
    dialogs_->ShowMessage(text::kPersonalDataNotRead + personalDataPath_);
}

bool CPesnarikDoc::SavePersonalData(int& error) {
    return zv::SavePersonalData(personalDataPath_, storedPersonalData_, error);
}

bool CPesnarikDoc::EditPersonalData() {
    PersonalDataForm form;
    form.name = orderPersonalData_[kNameField];
    form.street = orderPersonalData_[kStreetField];
    form.place = orderPersonalData_[kPlaceField];
    form.phone = orderPersonalData_[kPhoneField];
    form.email = orderPersonalData_[kEmailField];
    form.delivery = AtoI(orderPersonalData_[kDeliveryField]);
    if (!dialogs_->RunPersonalDataDialog(form))
        return false;
    orderPersonalData_[kNameField] = form.name;
    orderPersonalData_[kStreetField] = form.street;
    orderPersonalData_[kPlaceField] = form.place;
    orderPersonalData_[kPhoneField] = form.phone;
    orderPersonalData_[kEmailField] = form.email;
    orderPersonalData_[kDeliveryField] = std::to_string(form.delivery);
    storedPersonalData_ = orderPersonalData_;
    personalDataUnread_ = false; // the user's own data now, newer than any in the file
    return true;
}

} // namespace zv
