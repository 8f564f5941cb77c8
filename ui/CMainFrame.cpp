#include "ui/CMainFrame.h"

#include "base/UserTexts.h"
#include "document/CPesnarikDoc.h"
#include "selection/StatusTexts.h"
#include "ui/CLeftView.h"
#include "ui/CListaIzvodjaca.h"
#include "ui/CPesnarikView.h"
#include "ui/CapacityMeter.h"
#include "ui/ModalDialogs.h"
#include "ui/TextCodec.h"
#include "ui/ToolbarImages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zv {

namespace {

// The prompt of an action, kept as a property so that menus and buttons can show it.
constexpr const char* kPromptProperty = "zvPrompt";

// Keeps a Da/Ne question open until one of its two buttons answers it, as such a question is on
// Windows. Qt would take Esc and the title bar's close button for Ne, and to "Da li zelite
// snimanje izabrane liste pesama ?" Ne means leaving the selection unsaved: a key pressed to
// back out would lose the customer's work.
class AnswerOnlyWithAButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return true;
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The texts a status pane must show whole: its initial text and the widest the program writes
// there, for a catalogue of millions of songs and a selection of a whole disc or more.
std::vector<std::string> LongestPaneTexts(int pane) {
    std::vector<std::string> texts{text::kInitialPaneTexts[pane]};
    switch (pane) {
    case kPaneSongCount:
        texts.push_back(SongCountText(9999999));
        break;
    case kPaneSongSize:
        texts.push_back(MegabytesText(9999999.0f));
        break;
    case kPaneSelectionCount:
        texts.push_back(SelectionCountText(99999));
        break;
    case kPaneSelectionSize:
        texts.push_back(MegabytesText(99999.0f));
        break;
    case kPaneSelectionDuration:
        texts.push_back(DurationText(23 * 3600 + 59 * 60 + 59));
        break;
    default:
        break;
    }
    return texts;
}

} // namespace

CMainFrame::CMainFrame(CPesnarikDoc& doc, TextCodec& codec, const FrameSizes& sizes, QWidget* parent)
    : QMainWindow(parent), doc_(doc), codec_(codec), sizes_(sizes) {
    setObjectName(QStringLiteral("CMainFrame"));
    BuildStatusBar();
    BuildToolbars();
    BuildPanes();
    BuildMenus();
    BuildAccelerators();
    UpdateCaption();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::PlaceOnDesktop(const QRect& desktop) {
    move(desktop.left() + 5, desktop.top() + 5);
    resize(desktop.width() - 10, desktop.height() - 35);
}

void CMainFrame::UpdateCaption() {
    QString title = doc_.Title().empty() ? QStringLiteral("Zvukomat") : codec_.Show(doc_.Title());
    setWindowTitle(title + QStringLiteral(" - ") + Vendor().banner);
}

VendorTexts CMainFrame::Vendor() const {
    return ShownVendor(doc_.VendorTexts(), codec_);
}

void CMainFrame::RefreshTexts() {
    performerPane_->viewport()->update();
    songPane_->viewport()->update();
    selectionPane_->viewport()->update();
}

QAction* CMainFrame::MakeAction(const CommandInfo& info, const QString& text) {
    auto* action = new QAction(text, this);
    action->setObjectName(Latin1(info.name));
    action->setProperty(kPromptProperty, Latin1(info.prompt));
    if (!info.tooltip.empty())
        action->setToolTip(Latin1(info.tooltip));
    router_.Register(info.id, action);
    return action;
}

QAction* CMainFrame::CommandAction(CommandId id) const {
    // The text buttons have actions of their own, named with a suffix.
    const QString name = Latin1(InfoOf(id).name);
    const QList<QAction*> all = router_.Actions(id);
    for (QAction* action : all) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void CMainFrame::BuildMenus() {
    for (const MenuInfo& menuInfo : kMenus) {
        QMenu* menu = menuBar()->addMenu(Latin1(menuInfo.title));
        for (int i = 0; i < menuInfo.count; ++i) {
            CommandId id = menuInfo.items[static_cast<std::size_t>(i)];
            QAction* action = CommandAction(id);
            if (action == nullptr)
                action = MakeAction(InfoOf(id), Latin1(InfoOf(id).menuText));
            menu->addAction(action);
        }
        connect(menu, &QMenu::hovered, this,
                [this](QAction* action) { ShowPrompt(action->property(kPromptProperty).toString()); });
        connect(menu, &QMenu::aboutToHide, this, [this] { ShowPrompt(IdleText()); });
    }
    BindCommand(ID_APP_EXIT, [this] { close(); });
}

QToolBar* CMainFrame::MakeTextBar(const QString& name, CommandId first, const QString& firstText,
                                  CommandId second, const QString& secondText, const QString& imageStem) {
    auto* bar = new QToolBar(name, this);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(16, 15));
    int index = 0;
    for (auto [id, text] : {std::pair{first, firstText}, std::pair{second, secondText}}) {
        QAction* action = MakeAction(InfoOf(id), text);
        action->setObjectName(action->objectName() + QStringLiteral("_BUTTON"));
        action->setIcon(ToolbarImage(imageStem + QString::number(index++), QSize(16, 15)));
        bar->addAction(action);
        bar->widgetForAction(action)->setMinimumWidth(sizes_.textButton);
        bar->widgetForAction(action)->setMaximumWidth(sizes_.textButton);
    }
    WatchButtonPrompts(bar);
    return bar;
}

void CMainFrame::BuildToolbars() {
    // One row from the left: list chooser, add bar, main toolbar, remove bar.
    auto* chooserBar = new QToolBar(QStringLiteral("ListChooserBar"), this);
    chooserBar->setObjectName(QStringLiteral("ListChooserBar"));
    listChooser_ = new QComboBox(chooserBar);
    listChooser_->setObjectName(QStringLiteral("ListChooser"));
    listChooser_->setEditable(true);
    listChooser_->setInsertPolicy(QComboBox::NoInsert);
    listChooser_->setFixedWidth(sizes_.ListChooserWidth());
    // The dropped list reaches about 200 pixels below the chooser's top.
    listChooser_->setMaxVisibleItems(std::max(1, 200 / (listChooser_->fontMetrics().height() + 4) - 1));
    chooserBar->addWidget(listChooser_);
    // Only a line picked by the user lists another file.
    connect(listChooser_, &QComboBox::activated, this,
            [this](int) { doc_.RunCommand([this] { doc_.OnListChosen(); }); });
    addToolBar(Qt::TopToolBarArea, chooserBar);

    QToolBar* addBar = MakeTextBar(QStringLiteral("AddBar"), ID_ADD_ALL, QStringLiteral("Ubaci sve"),
                                   ID_ADD_MARKED, QStringLiteral("Ubaci sel."), QStringLiteral("add"));

    auto* mainBar = new QToolBar(QStringLiteral("MainToolbar"), this);
    mainBar->setObjectName(QStringLiteral("MainToolbar"));
    mainBar->setIconSize(QSize(16, 16));
    for (std::size_t i = 0; i < kMainToolbar.size(); ++i) {
        const CommandInfo& info = InfoOf(kMainToolbar[i]);
        QAction* action = MakeAction(info, Latin1(info.menuText));
        action->setIcon(ToolbarImage(QStringLiteral("main") + QString::number(i), QSize(16, 16)));
        mainBar->addAction(action);
    }
    WatchButtonPrompts(mainBar);

    QToolBar* removeBar =
        MakeTextBar(QStringLiteral("RemoveBar"), ID_REMOVE_ALL, QStringLiteral("Obrisi sve"),
                    ID_REMOVE_MARKED, QStringLiteral("Obrisi sel."), QStringLiteral("remove"));
    addToolBar(Qt::TopToolBarArea, addBar);
    addToolBar(Qt::TopToolBarArea, mainBar);
    addToolBar(Qt::TopToolBarArea, removeBar);
    // Like bands of one row: they can be moved along the row by their grippers but not taken off it.
    for (QToolBar* bar : {chooserBar, addBar, mainBar, removeBar}) {
        bar->setAllowedAreas(Qt::TopToolBarArea);
        bar->setFloatable(false);
    }
    setContextMenuPolicy(Qt::NoContextMenu); // no menu for hiding bars
}

void CMainFrame::WatchButtonPrompts(QToolBar* bar) {
    const QList<QAction*> all = bar->actions();
    for (QAction* action : all) {
        if (QWidget* button = bar->widgetForAction(action))
            button->installEventFilter(this);
    }
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    for (std::size_t pane = 0; pane < statusPanes_.size(); ++pane) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusPane") + QString::number(pane));
        label->setTextFormat(Qt::PlainText);
        if (pane == 0) {
            label->setText(IdleText());
            bar->addWidget(label, 1);
        } else {
            label->setText(Latin1(text::kInitialPaneTexts[pane]));
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            bar->addPermanentWidget(label);
        }
        statusPanes_[pane] = label;
    }
    FitStatusPanes();
}

void CMainFrame::FitStatusPanes() {
    // Each pane as wide as the longest text it shows needs in its font, and it stays so.
    for (int pane = kPaneSongCount; pane <= kPaneSelectionDuration; ++pane) {
        QLabel* label = statusPanes_[static_cast<std::size_t>(pane)];
        int widest = 0;
        for (const std::string& text : LongestPaneTexts(pane))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(Latin1(text)));
        label->setFixedWidth(widest + 2 * label->frameWidth() + 2 * label->margin() + 6);
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        FitStatusPanes();
    QMainWindow::changeEvent(event);
}

void CMainFrame::BuildPanes() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("Splitter"));
    splitter_->setChildrenCollapsible(false);
    performerPane_ = new CListaIzvodjaca(doc_, codec_, router_, sizes_.performerColumns, splitter_);
    songPane_ = new CLeftView(doc_, codec_, router_, sizes_.songColumns, splitter_);
    // The selection pane with the capacity meter below it.
    auto* selectionColumn = new QWidget(splitter_);
    selectionColumn->setObjectName(QStringLiteral("SelectionColumn"));
    selectionPane_ = new CPesnarikView(doc_, codec_, router_, sizes_.selectionColumns, selectionColumn);
    meter_ = new CapacityMeter(selectionColumn);
    auto* column = new QVBoxLayout(selectionColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(selectionPane_, 1);
    column->addWidget(meter_);
    splitter_->addWidget(performerPane_);
    splitter_->addWidget(songPane_);
    splitter_->addWidget(selectionColumn);
    // The right-hand pane takes what the window has beyond the three widths.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 0);
    splitter_->setStretchFactor(2, 1);
    splitter_->setSizes({sizes_.performerPane, sizes_.songPane, sizes_.selectionPane});
    setCentralWidget(splitter_);
}

void CMainFrame::BuildAccelerators() {
    // Ctrl+N, Ctrl+O and Ctrl+S start a new selection, load one and save it, Ctrl+Z takes the last
    // edit of the selection back and Ctrl+Y (or Ctrl+Shift+Z) does it again; the menu shows each
    // key beside its item.
    const std::pair<QKeySequence, CommandId> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_SELECTION_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_SELECTION_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_SELECTION_SAVE},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), ID_EDIT_REDO},
    };
    for (const auto& [key, id] : keys) {
        QAction* action = CommandAction(id);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // the key works while the menu is closed and the bar hidden
    }
    CommandAction(ID_EDIT_REDO)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The editing keys have no command: they are taken here so that the panes do not act on them.
    auto* editing = new QAction(this);
    editing->setObjectName(QStringLiteral("EditingKeys"));
    editing->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Backspace), QKeySequence(Qt::CTRL | Qt::Key_X),
                           QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_C),
                           QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V),
                           QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    addAction(editing);
    // F6 and Shift+F6 move the focus to the next and the previous pane.
    auto* next = new QAction(this);
    next->setObjectName(QStringLiteral("ID_NEXT_PANE"));
    next->setShortcut(QKeySequence(Qt::Key_F6));
    connect(next, &QAction::triggered, this, [this] { ActivatePane(1); });
    addAction(next);
    auto* previous = new QAction(this);
    previous->setObjectName(QStringLiteral("ID_PREV_PANE"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(previous, &QAction::triggered, this, [this] { ActivatePane(-1); });
    addAction(previous);
}

void CMainFrame::ActivatePane(int step) {
    QWidget* panes[] = {performerPane_, songPane_, selectionPane_};
    int current = 0;
    for (int i = 0; i < 3; ++i) {
        if (panes[i]->hasFocus())
            current = i;
    }
    panes[(current + step + 3) % 3]->setFocus(Qt::ShortcutFocusReason);
}

void CMainFrame::ShowPrompt(const QString& prompt) {
    statusPanes_[0]->setText(prompt);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (closeCheck_ && !closeCheck_()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool CMainFrame::event(QEvent* event) {
    // Pane 0 is driven by the menus and buttons themselves (an item without a prompt empties it).
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (auto* button = qobject_cast<QToolButton*>(watched); button && button->defaultAction()) {
            ShowPrompt(event->type() == QEvent::Enter
                           ? button->defaultAction()->property(kPromptProperty).toString()
                           : IdleText());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::SetPaneText(int pane, const std::string& text) {
    if (pane < 0 || pane >= static_cast<int>(statusPanes_.size()))
        return;
    QLabel* label = statusPanes_[static_cast<std::size_t>(pane)];
    label->setText(codec_.Show(text));
    label->repaint();
}

void CMainFrame::FillListChooser(const std::vector<std::string>& names) {
    QSignalBlocker quiet(listChooser_);
    listChooser_->clear();
    // The names come from the folder, so they are in the file system's encoding, not the lists'.
    for (const std::string& name : names)
        listChooser_->addItem(TextCodec::PathText(name));
    listChooser_->setCurrentIndex(names.empty() ? -1 : 0);
}

int CMainFrame::CurrentListChoice() const {
    return listChooser_->currentIndex();
}

void CMainFrame::SetListChooserText(const std::string& text) {
    QSignalBlocker quiet(listChooser_);
    listChooser_->setCurrentIndex(-1);
    listChooser_->setEditText(codec_.Show(text));
}

void CMainFrame::ShowMessage(const std::string& text) {
    ArrowWhileModal arrow;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zvukomat"), codec_.Show(text), QMessageBox::Ok,
                    this);
    box.exec();
}

bool CMainFrame::AskYesNo(const std::string& text) {
    ArrowWhileModal arrow;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zvukomat"), codec_.Show(text),
                    QMessageBox::Yes | QMessageBox::No, this);
    // The answers in the program's language; Qt's own labels would be English.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Da"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    AnswerOnlyWithAButton answerOnly(&box);
    box.installEventFilter(&answerOnly);
    return box.exec() == QMessageBox::Yes;
}

void CMainFrame::SelectionHistoryChanged(bool canUndo, bool canRedo) {
    for (auto [id, can] : {std::pair{ID_EDIT_UNDO, canUndo}, std::pair{ID_EDIT_REDO, canRedo}}) {
        const QList<QAction*> all = router_.Actions(id);
        for (QAction* action : all)
            action->setEnabled(can && router_.IsBound(id));
    }
}

void CMainFrame::ShowCapacity(std::int32_t kind, const CapacityUse& use) {
    meter_->Show(kind, use);
}

void CMainFrame::BeginWait() {
    if (waitDepth_++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CMainFrame::EndWait() {
    if (waitDepth_ > 0 && --waitDepth_ == 0)
        QApplication::restoreOverrideCursor();
}

} // namespace zv
