#pragma once
// The main window: the list chooser and three toolbars above, the performer, song and selection
// panes side by side in a splitter, the status bar below, the menu bar and the accelerators. It
// shows the document's status texts, messages and questions, and carries every command to the
// document or the application; a command whose operation is not bound stays disabled.

#include "document/DocumentWindow.h"
#include "ui/CommandRouter.h"
#include "ui/Commands.h"
#include "ui/FrameSizes.h"
#include "ui/Vendor.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

namespace zv {

class CPesnarikDoc;
class CLeftView;
class CListaIzvodjaca;
class CapacityMeter;
class CPesnarikView;
class TextCodec;

class CMainFrame final : public QMainWindow, public IFrame {
    Q_OBJECT
public:
    CMainFrame(CPesnarikDoc& doc, TextCodec& codec, const FrameSizes& sizes, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Places the window on the desktop: 5 pixels free at the left, top and right, 30 at the bottom.
    void PlaceOnDesktop(const QRect& desktop);
    // The caption: the document's title, " - " and the vendor banner.
    void UpdateCaption();
    // Shows every text again, after the list files' encodings became known.
    void RefreshTexts();

    // Makes a command run the given operation and enables its menu items and buttons.
    void BindCommand(CommandId id, std::function<void()> operation) {
        router_.Bind(id, std::move(operation));
    }
    // The menu or main-toolbar action of a command.
    QAction* CommandAction(CommandId id) const;
    CommandRouter& Router() { return router_; }
    // Asked before the window closes; false keeps it open.
    void SetCloseCheck(std::function<bool()> check) { closeCheck_ = std::move(check); }

    // IFrame: the status bar, the list chooser and the wait cursor.
    void SetPaneText(int pane, const std::string& text) override;
    void FillListChooser(const std::vector<std::string>& names) override;
    int CurrentListChoice() const override;
    void SetListChooserText(const std::string& text) override;
    void BeginWait() override;
    void EndWait() override;
    // "Ponisti" and "Ponovi" are greyed out while there is nothing to take back or do again.
    void SelectionHistoryChanged(bool canUndo, bool canRedo) override;
    void ShowCapacity(std::int32_t kind, const CapacityUse& use) override;
    // The vendor's name and addresses as the document read them, for the caption and the dialogs.
    VendorTexts Vendor() const;
    // The message and question boxes, captioned "Zvukomat" (the window's dialogs show them).
    void ShowMessage(const std::string& text);
    bool AskYesNo(const std::string& text);

    CListaIzvodjaca* PerformerPane() const { return performerPane_; }
    CLeftView* SongPane() const { return songPane_; }
    CPesnarikView* SelectionPane() const { return selectionPane_; }
    CapacityMeter* Meter() const { return meter_; }
    QComboBox* ListChooser() const { return listChooser_; }
    QLabel* StatusPane(int pane) const { return statusPanes_.at(static_cast<std::size_t>(pane)); }

    // What pane 0 shows when no command is under the pointer.
    static QString IdleText() { return QStringLiteral("Ready"); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MakeAction(const CommandInfo& info, const QString& text);
    void BuildMenus();
    void BuildToolbars();
    void BuildStatusBar();
    void FitStatusPanes();
    void BuildPanes();
    void BuildAccelerators();
    QToolBar* MakeTextBar(const QString& name, CommandId first, const QString& firstText, CommandId second,
                          const QString& secondText, const QString& imageStem);
    void WatchButtonPrompts(QToolBar* bar);
    void ShowPrompt(const QString& prompt);
    void ActivatePane(int step);

    CPesnarikDoc& doc_;
    TextCodec& codec_;
    FrameSizes sizes_;
    CommandRouter router_;
    QSplitter* splitter_ = nullptr;
    CListaIzvodjaca* performerPane_ = nullptr;
    CLeftView* songPane_ = nullptr;
    CPesnarikView* selectionPane_ = nullptr;
    CapacityMeter* meter_ = nullptr;
    QComboBox* listChooser_ = nullptr;
    std::array<QLabel*, 6> statusPanes_{};
    std::function<bool()> closeCheck_;
    int waitDepth_ = 0;
};

} // namespace zv
