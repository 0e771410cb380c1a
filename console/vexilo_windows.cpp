#include "console/vexilo_windows.h"
#include "ui_vexilo_windows.h"

#include "accounts/loginwindows.h"
#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/browsecontroller.h"
#include "console/commanddispatch.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "console/linkagesender.h"
#include "console/linkcontroller.h"
#include "console/matrixinputnames.h"
#include "frame/messagebox.h"
#include "console/wallselection.h"
#include "console/walltabledelegate.h"
#include "frame/windowframe.h"
#include "features/aboutdialog.h"
#include "features/addersetwindows.h"
#include "features/changenamewindows.h"
#include "features/debugwindows.h"
#include "features/fontsetwindows.h"
#include "features/playsetwindows.h"
#include "features/remotecontrolwindows.h"
#include "features/timingsetwindows.h"
#include "link/commandtable.h"
#include "link/communication.h"
#include "link/hexfield.h"
#include "link/linkstate.h"
#include "link/signalkey.h"
#include "link/signaltypetable.h"
#include "matrix/matrixtemplate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCompleter>
#include <QCursor>
#include <QDesktopWidget>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRegExpValidator>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>

namespace {

// The wall table's context menu: object name, source text, submenu (none: top).
struct TableAction
{
    const char *name;
    const char *text;
    const char *submenu;
};

static const TableAction tableActionRows[] = {
    { "still_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Still"), nullptr },
    { "image_adjust_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Image adjustment"), nullptr },
    { "local_save_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Local save"), nullptr },
    { "border_effect_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Border effect"), nullptr },
    { "no_signal_black_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "No signal black screen  "),
      "signal" },
    { "no_signal_blue_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "No signal blue screen"),
      "signal" },
    { "special_regulation_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Special regulation"),
      nullptr },
    { "mode_open_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Mode open"), "aging" },
    { "mode_off_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Mode off"), "aging" },
    { "positive_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Positive"), "flip" },
    { "inverse_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Inverse"), "flip" },
    { "update_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Update"), nullptr },
    { "mode_2k_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "2K"), "stitching" },
    { "mode_4k_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "4K"), "stitching" },
    { "multi_screen_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Multi screen"), "stitching" },
};

const QString clockFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss dddd");

// A matrix batch goes out on the link it was built on or not at all: once
// that link no longer carries its port's commands (closed, opened again
// with the matrix on a port of its own) the rest is reported not written.
BatchRoute routeOf(Communication *link, SignalTypeTable::Port port)
{
    return [link, port] { return SignalTypeTable::carries(link, port); };
}

void raiseAndShow(QWidget *window)
{
    window->raise();
    window->show();
}

} // namespace

// The window flags go to the constructor: set on the built form, they would
// restyle all of it (see WindowFrame::initWindowStyle).
Vexilo_Windows::Vexilo_Windows(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , ui(new Ui::Vexilo_Windows)
{
    qRegisterMetaType<MATRIXBROWSEDATA>("MATRIXBROWSEDATA");
    setBatchesStopped(false); // batches run until this window closes
    // A stored Chinese interface gets its font before the form is built:
    // changed afterwards, the font restyles every widget built so far.
    if (MainSettings::storedChinese())
        GlobalObject::applyInterfaceFont(true);
    ui->setupUi(this);
    initWindows();
    initConnections();
    updateTime();
    initValidators();
    readMainSetting();
    fitStatusBar();
}

Vexilo_Windows::~Vexilo_Windows()
{
    planBrowsing.end();
    matrixBrowsing.end();
    planBrowsing.waitForEnded();
    matrixBrowsing.waitForEnded();
    // The owned windows have no parent; they go with the main window.
    qDeleteAll(ownedWindows());
    delete ui;
}

void Vexilo_Windows::initWindows()
{
    portSetWindow = new PortSettingWindows;
    joinSetWindow = new JoinSettingWindows;
    matrixSetWindow = new MatrixConfigurationWindows;
    loginWindow = new LoginWindows;
    aboutWindow = new AboutDialog;
    playSetWindow = new PlaySetWindows;
    adderSetWindow = new AdderSetWindows;
    timingSetWindow = new TimingSetWindows;
    fontSetWindow = new FontSetWindows;
    pictureWindow = new PictureControlWindows;
    remoteWindow = new RemoteControlWindows;
    sceneRenameWindow = new ChangeNameWindows;
    inputRenameWindow = new ChangeNameWindows;
    alienWindow = new AlienAdjustWindows;
    edgeWindow = new EdgeMeltingWindows;
    debugWindow = new DebugWindows;

    clockTimer = new QTimer(this);

    tableMenu = new QMenu(ui->cent_tablewidget);
    signalPatternMenu = new QMenu(this);
    agingMenu = new QMenu(this);
    flipMenu = new QMenu(this);
    stitchingMenu = new QMenu(this);
    const QHash<QString, QMenu *> submenus { { "signal", signalPatternMenu },
                                             { "aging", agingMenu },
                                             { "flip", flipMenu },
                                             { "stitching", stitchingMenu } };
    for (const TableAction &row : tableActionRows) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(row.name));
        tableActions.insert(action->objectName(), action);
        if (row.submenu)
            submenus.value(QLatin1String(row.submenu))->addAction(action);
    }

    skinMenu = new QMenu(ui->skin_btn);
    blueAction = new QAction(this);
    blueAction->setObjectName(QStringLiteral("blue_action"));
    blackAction = new QAction(this);
    blackAction->setObjectName(QStringLiteral("black_action"));
    // The skin in use is the checked one.
    auto *skins = new QActionGroup(this);
    for (QAction *skin : { blueAction, blackAction }) {
        skin->setCheckable(true);
        skins->addAction(skin);
        skinMenu->addAction(skin);
    }
    blueAction->setChecked(true);
    ui->skin_btn->setMenu(skinMenu);

    setStatusTexts();

    for (QComboBox *combo :
         { ui->signal_type_cb, ui->matrix_type_cb, ui->scene_cb, ui->bscene_cb, ui->sscene_cb })
        combo->setView(new QListView(combo));

    QTableWidget *table = ui->cent_tablewidget;
    // The rows and columns share out the table's room (fitWallTable).
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setRowCount(2);
    table->setColumnCount(2);
    table->horizontalHeader()->setVisible(true);
    table->verticalHeader()->setVisible(true);
    table->horizontalHeader()->setFixedHeight(18);
    table->setCurrentCell(0, 0);
    table->setItemDelegate(new WallTableDelegate(table));

    ui->linktitle_lb->hide();
    ui->linktitle_lb_2->hide();
    ui->linktitle_lb_2->setText(matrixSetWindow->getMatrixModel(ui->signal_type_cb->currentText()));

    for (int i = 1; i <= 16; ++i)
        sceneNames.append(QStringLiteral("scene%1").arg(i));
    // Exactly the 16 scenes: a typed name renames nothing and adds no scene.
    for (QComboBox *combo : { ui->scene_cb, ui->bscene_cb, ui->sscene_cb })
        combo->setInsertPolicy(QComboBox::NoInsert);
    fillSceneCombos(sceneNames);
    auto completerFor = [this](QComboBox *combo) {
        auto *completer = new QCompleter(combo->model(), this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        combo->setCompleter(completer);
        return completer;
    };
    sceneCompleter = completerFor(ui->scene_cb);
    beginSceneCompleter = completerFor(ui->bscene_cb);
    endSceneCompleter = completerFor(ui->sscene_cb);

    matrixSetWindow->resizeOutputTable(table->rowCount(), table->columnCount());
    tableActions.value(QStringLiteral("image_adjust_action"))->setEnabled(false);
    clockTimer->start(1000);

    static const struct
    {
        QToolButton *Ui::Vexilo_Windows::*button;
        const char *icon;
    } icons[] = {
        { &Ui::Vexilo_Windows::port_open_btn, "连接串口" },
        { &Ui::Vexilo_Windows::port_close_btn, "断开串口" },
        { &Ui::Vexilo_Windows::port_set_btn, "通讯配置" },
        { &Ui::Vexilo_Windows::spl_set_btn, "拼接配置" },
        { &Ui::Vexilo_Windows::mat_set_btn, "矩阵配置" },
        { &Ui::Vexilo_Windows::admin_btn, "管理员" },
        { &Ui::Vexilo_Windows::language_btn, "语言" },
        { &Ui::Vexilo_Windows::about_btn, "版本信息" },
        { &Ui::Vexilo_Windows::play_set_btn, "播放设置" },
        { &Ui::Vexilo_Windows::addr_set_btn, "地址设置" },
        { &Ui::Vexilo_Windows::skin_btn, "皮肤" },
        { &Ui::Vexilo_Windows::timi_btn, "定时设置" },
        { &Ui::Vexilo_Windows::font_set_btn, "字幕设置" },
        { &Ui::Vexilo_Windows::control_btn, "虚拟遥控" },
    };
    for (const auto &entry : icons) {
        (ui->*entry.button)
            ->setIcon(QIcon(QStringLiteral(":/images/staticfile/images/")
                            + QString::fromUtf8(entry.icon) + QStringLiteral(".png")));
    }

    ui->label_title->installEventFilter(this);
    table->horizontalHeader()->viewport()->installEventFilter(this);
    table->verticalHeader()->viewport()->installEventFilter(this);
    ui->matrix_type_cb->lineEdit()->installEventFilter(this);
    skinMenu->installEventFilter(this);

    initMatrixInputNames();

    skinIndex = 0;
    isChinese = false;
    plainUserMode = false;
    isMaximized = false;
    autoOpen = portSetWindow->isAutoOpen();
    normalGeometry = geometry();
    const QRect desktop = QApplication::desktop()->geometry();
    move(desktop.width() / 2 - width() / 2, desktop.height() / 2 - height() / 2);

    GlobalObject::setTitleButtonIcon(ui->min_pbtn, QStringLiteral("min"));
    GlobalObject::setTitleButtonIcon(ui->max_pbtn, QStringLiteral("max"));
    GlobalObject::setTitleButtonIcon(ui->close_pbtn, QStringLiteral("close"));
    GlobalObject::setLabelImage(ui->show_image, logoPath);

    setAttribute(Qt::WA_QuitOnClose, true);
    setProperty("CanMove", true);
}

QList<QWidget *> Vexilo_Windows::ownedWindows() const
{
    return { portSetWindow,     joinSetWindow, matrixSetWindow, loginWindow,
             aboutWindow,       playSetWindow, adderSetWindow,  timingSetWindow,
             fontSetWindow,     pictureWindow, remoteWindow,    sceneRenameWindow,
             inputRenameWindow, alienWindow,   edgeWindow,      debugWindow };
}

void Vexilo_Windows::initMatrixInputNames()
{
    inputNames.fill(matrixSetWindow->getMatrixInputSizes());
    ui->matrix_type_cb->addItems(inputNames.video);
    matrixCompleter = new QCompleter(ui->matrix_type_cb->model(), this);
    matrixCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    ui->matrix_type_cb->setCompleter(matrixCompleter);
}

void Vexilo_Windows::initValidators()
{
    auto *rangeValidator = new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]{3}$")), this);
    for (QLineEdit *edit :
         { ui->matrix_bin_le, ui->matrix_ein_le, ui->matrix_bout_le, ui->matrix_eout_le })
        edit->setValidator(rangeValidator);
    auto *addressValidator = new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]{0,4}$")), this);
    for (QLineEdit *edit : { ui->num_le1, ui->x_le1, ui->y_le1 })
        edit->setValidator(addressValidator);
}

void Vexilo_Windows::initConnections()
{
    connect(ui->close_pbtn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->min_pbtn, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui->max_pbtn, &QPushButton::clicked, this, &Vexilo_Windows::maxBottonClick);
    connect(ui->port_set_btn, &QToolButton::clicked, this, &Vexilo_Windows::showPortSetWindow);
    connect(ui->spl_set_btn, &QToolButton::clicked, this, &Vexilo_Windows::showJoinSetWindow);
    connect(ui->mat_set_btn, &QToolButton::clicked, this, &Vexilo_Windows::showMatrixSetWindow);
    connect(ui->admin_btn, &QToolButton::clicked, this, &Vexilo_Windows::showLoginWindow);
    connect(ui->about_btn, &QToolButton::clicked, this, &Vexilo_Windows::showAboutWindow);
    connect(ui->addr_set_btn, &QToolButton::clicked, this, &Vexilo_Windows::showAdderSetWindow);
    connect(ui->play_set_btn, &QToolButton::clicked, this, &Vexilo_Windows::showPlaySetWindow);
    connect(ui->timi_btn, &QToolButton::clicked, this, &Vexilo_Windows::showTimingSetWindow);
    connect(ui->font_set_btn, &QToolButton::clicked, this, &Vexilo_Windows::showFontSetWindow);
    connect(ui->name_btn, &QPushButton::clicked, this, &Vexilo_Windows::showChangeNameWindow);
    connect(ui->control_btn, &QToolButton::clicked, this, &Vexilo_Windows::showRemoteControlWindow);
    connect(tableActions.value("image_adjust_action"), &QAction::triggered, this,
            &Vexilo_Windows::showImageAdjustWindow);
    connect(tableActions.value("special_regulation_action"), &QAction::triggered, this,
            &Vexilo_Windows::showAlienAdjustWindow);
    connect(tableActions.value("border_effect_action"), &QAction::triggered, this,
            &Vexilo_Windows::showEdgeMeltingWindow);
    connect(ui->manual_debug_btn, &QPushButton::clicked, this, &Vexilo_Windows::showDebugWindow);
    connect(ui->cent_tablewidget, &QWidget::customContextMenuRequested, this,
            &Vexilo_Windows::showTableWidgetMenu);
    connect(blueAction, &QAction::triggered, this, &Vexilo_Windows::skinSwitch);
    connect(blackAction, &QAction::triggered, this, &Vexilo_Windows::skinSwitch);
    connect(skinMenu, &QMenu::aboutToShow, this, &Vexilo_Windows::showToolButtonMenu);
    connect(ui->port_open_btn, &QToolButton::clicked, this, &Vexilo_Windows::openSerial);
    connect(ui->port_close_btn, &QToolButton::clicked, this, &Vexilo_Windows::closeSerial);

    for (const CommandDispatch::Row *row = CommandDispatch::begin(); row != CommandDispatch::end();
         ++row) {
        if (QAction *action = tableActions.value(QLatin1String(row->sender)))
            connect(action, &QAction::triggered, this, &Vexilo_Windows::sendInstructionOperation);
    }
    connect(ui->save_btn, &QPushButton::clicked, this, &Vexilo_Windows::sendPlanOperation);
    connect(ui->load_btn, &QPushButton::clicked, this, &Vexilo_Windows::sendPlanOperation);
    connect(ui->single_btn, &QPushButton::clicked, this, &Vexilo_Windows::spliceOrMatrix);
    for (const CommandDispatch::Row *row = CommandDispatch::begin(); row != CommandDispatch::end();
         ++row) {
        if (auto *button = findChild<QAbstractButton *>(QLatin1String(row->sender)))
            connect(button, &QAbstractButton::clicked, this,
                    &Vexilo_Windows::sendInstructionOperation);
    }
    connect(ui->beginplan_btn, &QPushButton::clicked, this, &Vexilo_Windows::startThreads);
    connect(ui->stopplan_btn, &QPushButton::clicked, this, &Vexilo_Windows::stopThreads);
    connect(ui->beginmatrix_btn, &QPushButton::clicked, this, &Vexilo_Windows::startMatrixThreads);
    connect(ui->stopmatrix_btn, &QPushButton::clicked, this, &Vexilo_Windows::stopMatrixThreads);
    connect(ui->cent_tablewidget, &QTableWidget::itemSelectionChanged, this,
            &Vexilo_Windows::tableWidgetChanged);
    connect(ui->signal_type_cb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { updateMatrixTypeName(ui->signal_type_cb->itemText(index)); });
    connect(ui->retard_btn, &QCheckBox::stateChanged, this, &Vexilo_Windows::CheckStatus);
    connect(ui->link_cb, &QCheckBox::stateChanged, this, &Vexilo_Windows::CheckStatus);
    connect(ui->fan_manual, &QRadioButton::toggled, this, &Vexilo_Windows::RadioStatus);
    connect(clockTimer, &QTimer::timeout, this, &Vexilo_Windows::updateTime);
    connect(this, &Vexilo_Windows::upDateTWContent, this,
            &Vexilo_Windows::upDateTableWidgetContent);
    connect(ui->language_btn, &QToolButton::clicked, this, &Vexilo_Windows::languageSwitch);
    connect(&mainCom, &Communication::sendComData, this, &Vexilo_Windows::updateTextEditContent);
    connect(portSetWindow, &PortSettingWindows::comSelectChange, this,
            &Vexilo_Windows::updateComShow);
    connect(sceneRenameWindow, &ChangeNameWindows::setname, this, &Vexilo_Windows::updateSceneName);
    connect(inputRenameWindow, &ChangeNameWindows::setname, this,
            &Vexilo_Windows::updateMInputName);
    connect(joinSetWindow, &JoinSettingWindows::senddata, this,
            &Vexilo_Windows::getJoinSettingWindowsData);
    connect(loginWindow, &LoginWindows::userLogin, this, &Vexilo_Windows::userLoginChange);
    connect(loginWindow, &LoginWindows::userLogout, this, &Vexilo_Windows::userLogoutChange);
    connect(matrixSetWindow, &MatrixConfigurationWindows::matrixSelectChange, this,
            &Vexilo_Windows::updateMatrixModelText);
    connect(matrixSetWindow, &MatrixConfigurationWindows::matrixInputSizeChange, this,
            &Vexilo_Windows::updateMatrixInputSize);
    // A pulled cable or a vanished module closes the link as "Close" would.
    for (Communication *link : { &mainCom, &videoMatrixCom, &rgbMatrixCom })
        connect(link, &Communication::linkLost, this, &Vexilo_Windows::linkLost);
}

// ---------------------------------------------------------------------------
// Owned windows

bool Vexilo_Windows::hasAdminRights() const
{
    return currentRole == AdminRole || currentRole == SuperAdminRole;
}

void Vexilo_Windows::showPortSetWindow()
{
    raiseAndShow(portSetWindow);
}

void Vexilo_Windows::showJoinSetWindow()
{
    joinSetWindow->setUserName(ui->show_username->text());
    joinSetWindow->setWallSize(ui->cent_tablewidget->rowCount(),
                               ui->cent_tablewidget->columnCount());
    raiseAndShow(joinSetWindow);
}

void Vexilo_Windows::showMatrixSetWindow()
{
    if (!hasAdminRights())
        return;
    matrixSetWindow->resizeOutputTable(ui->cent_tablewidget->rowCount(),
                                       ui->cent_tablewidget->columnCount());
    raiseAndShow(matrixSetWindow);
}

void Vexilo_Windows::showLoginWindow()
{
    loginWindow->showWindow();
}

void Vexilo_Windows::showAboutWindow()
{
    raiseAndShow(aboutWindow);
}

void Vexilo_Windows::showPlaySetWindow()
{
    if (!hasAdminRights())
        return;
    raiseAndShow(playSetWindow);
}

void Vexilo_Windows::showAdderSetWindow()
{
    adderSetWindow->showWindow();
}

void Vexilo_Windows::showTimingSetWindow()
{
    raiseAndShow(timingSetWindow);
}

void Vexilo_Windows::showFontSetWindow()
{
    raiseAndShow(fontSetWindow);
}

void Vexilo_Windows::showImageAdjustWindow()
{
    if (!hasAdminRights())
        return;
    // Without a selection there is no first or last screen: the range
    // shows nothing.
    pictureWindow->setAdjustRange(selectedScreens.value(0),
                                  selectedScreens.value(selectedScreens.size() - 1));
    raiseAndShow(pictureWindow);
}

void Vexilo_Windows::showRemoteControlWindow()
{
    if (!hasAdminRights())
        return;
    raiseAndShow(remoteWindow);
}

void Vexilo_Windows::showChangeNameWindow()
{
    sceneRenameWindow->setText(ui->scene_cb->currentText());
    raiseAndShow(sceneRenameWindow);
}

void Vexilo_Windows::showAlienAdjustWindow()
{
    raiseAndShow(alienWindow);
}

void Vexilo_Windows::showEdgeMeltingWindow()
{
    raiseAndShow(edgeWindow);
}

void Vexilo_Windows::showDebugWindow()
{
    debugWindow->showWindow();
}

void Vexilo_Windows::maxBottonClick()
{
    if (isMaximized) {
        setGeometry(normalGeometry);
        GlobalObject::setTitleButtonIcon(ui->max_pbtn, QStringLiteral("max"));
    } else {
        normalGeometry = geometry();
        setGeometry(QApplication::desktop()->geometry());
        GlobalObject::setTitleButtonIcon(ui->max_pbtn, QStringLiteral("normal"));
    }
    isMaximized = !isMaximized;
}

bool Vexilo_Windows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ui->label_title) {
            maxBottonClick();
        } else if (watched == ui->matrix_type_cb->lineEdit() && ui->matrix_type_cb->isEnabled()) {
            ui->matrix_type_cb->lineEdit()->selectAll();
            inputRenameWindow->setText(ui->matrix_type_cb->currentText());
            raiseAndShow(inputRenameWindow);
        }
    } else if (event->type() == QEvent::Resize && isWallTablePart(watched)) {
        fitWallTable();
    } else if (event->type() == QEvent::Show && watched == skinMenu) {
        // Just below the button, so that its label stays in sight.
        const QPoint below = ui->skin_btn->mapToGlobal(QPoint(0, ui->skin_btn->height()));
        const QScreen *screen = QGuiApplication::screenAt(below);
        const QRect room = screen ? screen->availableGeometry() : QRect();
        QPoint place = below;
        if (room.isValid()) {
            place.setX(qBound(room.left(), place.x(), room.right() + 1 - skinMenu->width()));
            if (place.y() + skinMenu->height() > room.bottom() + 1)
                place.setY(ui->skin_btn->mapToGlobal(QPoint(0, 0)).y() - skinMenu->height());
        }
        skinMenu->move(place);
    }
    return QWidget::eventFilter(watched, event);
}

void Vexilo_Windows::closeEvent(QCloseEvent *event)
{
    // The close may come during a pause of any batch, even of several nested
    // ones: all of them end here, without writing another command, and the
    // ports are let go at once, so the program ends without waiting out
    // their pauses and another console can open the ports.
    setBatchesStopped(true);
    planBrowsing.end();
    matrixBrowsing.end();
    planBrowsing.waitForEnded();
    matrixBrowsing.waitForEnded();
    if (isComOpen)
        closeSerial();
    // Every open window writes its own settings when it is closed; close
    // them first so that nothing the operator set is lost at exit.
    for (QWidget *window : ownedWindows()) {
        if (window->isVisible())
            window->close();
    }
    writeMainSetting();
    event->accept();
}

// ---------------------------------------------------------------------------
// Menus, clock, language and skin

void Vexilo_Windows::showTableWidgetMenu()
{
    prepareTableMenu()->exec(QCursor::pos());
}

QMenu *Vexilo_Windows::prepareTableMenu()
{
    for (const TableAction &row : tableActionRows)
        tableActions.value(QLatin1String(row.name))->setText(tr(row.text));
    signalPatternMenu->setTitle(tr("Signal pattern"));
    agingMenu->setTitle(tr("Aging Mode"));
    flipMenu->setTitle(tr("Flip model"));
    stitchingMenu->setTitle(tr("Stitching mode"));

    tableMenu->clear();
    tableMenu->addAction(tableActions.value("still_action"));
    tableMenu->addAction(tableActions.value("image_adjust_action"));
    tableMenu->addAction(tableActions.value("local_save_action"));
    tableMenu->addAction(tableActions.value("border_effect_action"));
    tableMenu->addMenu(signalPatternMenu);
    tableMenu->addAction(tableActions.value("special_regulation_action"));
    tableMenu->addMenu(agingMenu);
    tableMenu->addMenu(flipMenu);
    // A software update reaches every unit: only the highest account gets it.
    if (plainUserMode)
        tableMenu->addMenu(stitchingMenu);
    else if (currentRole == SuperAdminRole)
        tableMenu->addAction(tableActions.value("update_action"));
    return tableMenu;
}

void Vexilo_Windows::showToolButtonMenu()
{
    blueAction->setText(tr("Blue"));
    blackAction->setText(tr("Black"));
}

void Vexilo_Windows::updateTime()
{
    lastTick = QDateTime::currentDateTime();
    ui->time_label->setText(clockLocale.toString(lastTick, clockFormat));
}

void Vexilo_Windows::languageSwitch()
{
    struct Word
    {
        const char *english;
        const char *chinese;
    };
    static const Word userWords[] = { { "User", "用户" }, { "Administrator", "管理员" } };
    static const Word portWords[] = { { "Closed", "关闭" }, { "Opened", "开启" } };
    auto translate = [](QString &text, const Word(&words)[2], bool toChinese) {
        for (const Word &word : words) {
            const QString from = QString::fromUtf8(toChinese ? word.english : word.chinese);
            if (text == from) {
                text = QString::fromUtf8(toChinese ? word.chinese : word.english);
                return;
            }
        }
    };
    const bool toChinese = !isChinese;
    translate(userTypeText, userWords, toChinese);
    translate(portStateText, portWords, toChinese);
    if (toChinese)
        GlobalObject::installTranslators();
    else
        GlobalObject::removeTranslators();
    isChinese = toChinese;
}

void Vexilo_Windows::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        QWidget::changeEvent(event);
        return;
    }
    // retranslateUi refills the signal types and resets the range texts.
    const int signalIndex = ui->signal_type_cb->currentIndex();
    const int inputIndex = ui->matrix_type_cb->currentIndex();
    const int sceneIndex = ui->scene_cb->currentIndex();
    const int beginScene = ui->bscene_cb->currentIndex();
    const int endScene = ui->sscene_cb->currentIndex();
    const int fan1 = ui->fan_sp1->value();
    const int fan2 = ui->fan_sp2->value();
    const QString beginIn = ui->matrix_bin_le->text();
    const QString beginOut = ui->matrix_bout_le->text();
    const QString endIn = ui->matrix_ein_le->text();
    const QString endOut = ui->matrix_eout_le->text();

    ui->retranslateUi(this);

    ui->signal_type_cb->setCurrentIndex(signalIndex);
    ui->scene_cb->setCurrentIndex(sceneIndex);
    ui->fan_sp1->setValue(fan1);
    ui->fan_sp2->setValue(fan2);
    ui->bscene_cb->setCurrentIndex(beginScene);
    ui->sscene_cb->setCurrentIndex(endScene);
    ui->matrix_bin_le->setText(beginIn);
    ui->matrix_bout_le->setText(beginOut);
    ui->matrix_ein_le->setText(endIn);
    ui->matrix_eout_le->setText(endOut);
    // Restoring the signal type refilled the inputs; the chosen one stays.
    ui->matrix_type_cb->setCurrentIndex(inputIndex);
    ui->linktitle_lb_2->setText(matrixSetWindow->getMatrixModel(ui->signal_type_cb->currentText()));

    setStatusTexts();
    fitStatusBar();
    updateTime();
}

void Vexilo_Windows::skinSwitch()
{
    if (sender() == blueAction) {
        skinIndex = 0;
        blueAction->setChecked(true);
        GlobalObject::loadStyleSheet(QStringLiteral(":/qss/staticfile/qss/blue.css"));
    } else if (sender() == blackAction) {
        skinIndex = 1;
        blackAction->setChecked(true);
        GlobalObject::loadStyleSheet(QStringLiteral(":/qss/staticfile/qss/black.css"));
    }
    fitStatusBar();
}

// The status bar takes the full height its form allows, and the clock the
// width of the longest time it can show in the current language and skin,
// both fixed: a new time then repaints the clock alone, where a label that
// followed its text would have the bar laid out again every second.
void Vexilo_Windows::fitStatusBar()
{
    QWidget *bar = ui->widget_botton;
    bar->setMinimumHeight(bar->maximumHeight());
    auto *row = static_cast<QBoxLayout *>(bar->layout());
    if (row->indexOf(ui->time_label) == 2)
        row->insertStretch(2); // keeps the clock at the right end

    QLabel *clock = ui->time_label;
    clock->ensurePolished();
    // Opaque, so that nothing behind it is repainted with it. After the
    // polish: restyling clears it.
    clock->setAutoFillBackground(true);
    const QFontMetrics metrics(clock->font());
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    }
    QString numbers = clockFormat.left(clockFormat.indexOf(QLatin1String(" dddd")));
    for (QChar &c : numbers) {
        if (c.isLetter())
            c = widestDigit;
    }
    const QString shown = clock->text();
    int widest = 0;
    for (int day = 1; day <= 7; ++day) {
        clock->setText(numbers + QLatin1Char(' ') + clockLocale.dayName(day));
        widest = qMax(widest, clock->sizeHint().width());
    }
    clock->setText(shown);
    const QMargins margins = row->contentsMargins();
    clock->setFixedSize(widest, bar->minimumHeight() - margins.top() - margins.bottom());
}

void Vexilo_Windows::setStatusTexts()
{
    ui->show_username->setText(titleText);
    ui->usertype_lb->setText(tr("Permission : %1").arg(userTypeText));
    ui->show_comstatus->setText(portStatusText());
}

// ---------------------------------------------------------------------------
// Wall table and names

void Vexilo_Windows::tableWidgetChanged()
{
    updateSelectedScreens();
    if (pictureWindow->isVisible())
        pictureWindow->setAdjustRange(selectedScreens.value(0),
                                      selectedScreens.value(selectedScreens.size() - 1));
}

void Vexilo_Windows::updateSelectedScreens()
{
    selectedScreens
        = WallSelection::screensOf(ui->cent_tablewidget->selectionModel()->selectedIndexes());
    matrixSetWindow->mapSelectedOutputs(selectedScreens);
}

void Vexilo_Windows::upDateTableWidgetContent()
{
    const QString text
        = WallSelection::cellText(ui->signal_type_cb->currentText(),
                                  ui->matrix_type_cb->currentText(), ui->link_cb->isChecked());
    QTableWidget *table = ui->cent_tablewidget;
    const bool wholeWall = WallSelection::fillsWholeWall(ui->signal_type_cb->currentText(),
                                                         ui->linktitle_lb_2->text());
    const QList<QPoint> cells
        = WallSelection::cellsToFill(table->selectionModel()->selectedIndexes(), table->rowCount(),
                                     table->columnCount(), wholeWall);
    for (const QPoint &cell : cells) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(cell.y(), cell.x(), item);
    }
}

void Vexilo_Windows::updateMatrixTypeName(const QString &text)
{
    ui->linktitle_lb_2->setText(matrixSetWindow->getMatrixModel(text));
    ui->matrix_type_cb->clear();
    ui->matrix_type_cb->addItems(inputNames.forType(text));
}

void Vexilo_Windows::updateMatrixModelText(const QString &name, const QString &text)
{
    if (ui->signal_type_cb->currentText() == name)
        ui->linktitle_lb_2->setText(text);
}

void Vexilo_Windows::updateMatrixInputSize(const QString &name, int size)
{
    if (!inputNames.resize(name, size))
        return;
    if (ui->signal_type_cb->currentText() == name) {
        ui->matrix_type_cb->clear();
        ui->matrix_type_cb->addItems(inputNames.forType(name));
    }
}

void Vexilo_Windows::updateMInputName(const QString &text)
{
    const int i = ui->matrix_type_cb->currentIndex();
    if (i < 0)
        return; // no input to rename
    ui->matrix_type_cb->setItemText(i, text);
    inputNames.rename(ui->signal_type_cb->currentText(), i, text);
}

void Vexilo_Windows::updateSceneName(const QString &text)
{
    const int i = ui->scene_cb->currentIndex();
    if (i < 0)
        return;
    for (QComboBox *combo : { ui->scene_cb, ui->bscene_cb, ui->sscene_cb })
        combo->setItemText(i, text);
}

void Vexilo_Windows::fillSceneCombos(const QStringList &names)
{
    for (QComboBox *combo : { ui->scene_cb, ui->bscene_cb, ui->sscene_cb }) {
        combo->clear();
        combo->addItems(names);
    }
}

void Vexilo_Windows::setWallSize(int rows, int columns)
{
    ui->cent_tablewidget->setRowCount(WallSelection::boundedSide(rows));
    ui->cent_tablewidget->setColumnCount(WallSelection::boundedSide(columns));
    fitWallTable();
    matrixSetWindow->resizeOutputTable(ui->cent_tablewidget->rowCount(),
                                       ui->cent_tablewidget->columnCount());
}

bool Vexilo_Windows::isWallTablePart(QObject *object) const
{
    const QTableWidget *table = ui->cent_tablewidget;
    return object == table->horizontalHeader()->viewport()
        || object == table->verticalHeader()->viewport();
}

namespace {

// Equal sections that fill the header, the odd pixels to the first ones.
void shareOutSections(QHeaderView *header)
{
    const int count = header->count();
    if (count == 0)
        return;
    const int room = header->orientation() == Qt::Horizontal ? header->viewport()->width()
                                                             : header->viewport()->height();
    const int share = room / count;
    const int extra = room % count;
    for (int section = 0; section < count; ++section)
        header->resizeSection(
            section, qMax(share + (section < extra ? 1 : 0), header->minimumSectionSize()));
}

} // namespace

// The whole wall is always in sight: its rows and columns share out the
// table's room again whenever the room or the wall changes. The headers'
// own stretching keeps the last section at least as large as it once was
// (a new size while maximised, then a restore, left the last column cut),
// so the sections are sized here instead.
void Vexilo_Windows::fitWallTable()
{
    QTableWidget *table = ui->cent_tablewidget;
    shareOutSections(table->horizontalHeader());
    shareOutSections(table->verticalHeader());
    table->horizontalScrollBar()->setValue(0);
    table->verticalScrollBar()->setValue(0);
}

void Vexilo_Windows::getJoinSettingWindowsData(const QHash<QString, QString> &data)
{
    GlobalObject::setLabelImage(ui->show_image, logoPath);
    ui->show_username->setText(titleText);
    setWallSize(data.value(QStringLiteral("joinrow")).toInt(),
                data.value(QStringLiteral("joincolumn")).toInt());
}

// ---------------------------------------------------------------------------
// Commands

void Vexilo_Windows::sendFrames(const QString &commandCode, const QString &dataCode, bool perScreen,
                                int targetType, int pause, const BatchStop &stop)
{
    const QList<QByteArray> frames
        = mainCom.getSpliceInstruction(commandCode, dataCode, perScreen, targetType);
    mainCom.sendComList(frames, pause, false, stop);
}

void Vexilo_Windows::showPrompt(const QString &title, const QString &text)
{
    MessageBox box;
    box.setText(title, text);
    box.exec();
}

void Vexilo_Windows::sendInstructionOperation()
{
    const QObject *source = sender();
    if (!source)
        return;
    const CommandDispatch::Row *row = CommandDispatch::findRow(source->objectName());
    if (!row)
        return;
    CommandDispatch::FormState state;
    state.wireless = isWirelessMode;
    state.superAdmin = currentRole == SuperAdminRole;
    state.plainUser = plainUserMode;
    if ((row->gate == CommandDispatch::Gate::SuperAdmin && !state.superAdmin)
        || (row->gate == CommandDispatch::Gate::PlainUser && !state.plainUser))
        return;
    // The table shows the switch before the frames go out.
    if (row->rule == CommandDispatch::Rule::Single)
        emit upDateTWContent();

    for (const CommandDispatch::RadioChoice &choice : row->choices) {
        if (!choice.radio)
            break;
        auto *radio = findChild<QAbstractButton *>(QLatin1String(choice.radio));
        if (radio && radio->isChecked())
            state.checkedRadios << QLatin1String(choice.radio);
    }
    state.upCheck = aboutWindow->isUpCheck();
    state.signalIndex = ui->signal_type_cb->currentIndex();
    state.fourK = ui->_4k_btn->isChecked();
    state.delayed = ui->retard_btn->isChecked();
    state.delaySeconds = ui->set_sec->value();
    state.fanSpeed1 = ui->fan_sp1->value();
    state.fanSpeed2 = ui->fan_sp2->value();
    state.number = ui->num_le1->text();
    state.rowAddress = ui->x_le1->text();
    state.columnAddress = ui->y_le1->text();

    const CommandDispatch::Plan plan = CommandDispatch::plan(*row, state);
    if (plan.addressOutOfRange) {
        showPrompt(tr("Prompt"), tr("Row and column addresses must be 0 to 255!"));
        return;
    }
    // The operator's last power command is what the wall ends in: it ends
    // a delayed power-on still under way before its own frames go out.
    BatchStop stop;
    if (qstrcmp(row->commandKey, "on_off") == 0) {
        ++powerGeneration;
        stop = untilMoved(powerGeneration);
    }
    for (const CommandDispatch::Frame &frame : plan.frames)
        sendFrames(frame.command, frame.data, frame.perScreen, frame.target, frame.pause, stop);
}

Communication *Vexilo_Windows::matrixLinkFor(const QString &signalType) const
{
    return SignalTypeTable::matrixLinkFor(signalType);
}

void Vexilo_Windows::spliceOrMatrix()
{
    const int index = ui->signal_type_cb->currentIndex();
    const QString command = commandCode(QStringLiteral("chan_Selec"));
    const QString data = commandCode(signalKey(index)); // empty outside the signal box
    auto sendSplice = [&] { sendFrames(command, data, false, 0, 50); };

    if (!ui->link_cb->isChecked()) {
        emit upDateTWContent();
        sendSplice();
        return;
    }
    const QString type = ui->signal_type_cb->currentText();
    const MatrixLinkage record = matrixSetWindow->getMatrixLinkage(
        type, ui->linktitle_lb_2->text(), ui->matrix_type_cb->currentIndex() + 1);
    // The link is chosen as the matrix half goes out: the response wait
    // serves events, and the link may have been opened or closed in it.
    auto sendMatrix = [&] {
        Communication *link = matrixLinkFor(type);
        const QList<QByteArray> commands = link->getMatrixSwitchInstruction(record);
        link->sendComList(commands, record.intervalTime, true, {},
                          routeOf(link, SignalTypeTable::portFor(type)));
    };
    auto sendSpliceAndShow = [&] {
        sendSplice();
        emit upDateTWContent();
    };
    LinkageSender::send(record.matrixFirst, sendMatrix, sendSpliceAndShow, record.responseTime);
}

void Vexilo_Windows::sendPlanOperation()
{
    const bool recall = sender() == ui->load_btn;
    if (!recall && (sender() != ui->save_btn || !hasAdminRights()))
        return;
    const int scene = ui->scene_cb->currentIndex() + 1;
    const QString command
        = commandCode(recall ? QStringLiteral("plan_transfer") : QStringLiteral("plan_save"));
    // Scenes as two upper-case hexadecimal digits (0A..10 above 9), the same
    // numbering that scene browsing recalls.
    const QString data = hexField(scene, 2);
    auto sendScene = [&] { sendFrames(command, data, false, 1, 50); };

    if (!ui->link_cb->isChecked()) {
        sendScene();
        return;
    }
    const QString type = ui->signal_type_cb->currentText();
    const MatrixLinkage record
        = matrixSetWindow->getMatrixLinkage(type, ui->linktitle_lb_2->text(), 0);
    auto sendPreset = [&] {
        Communication *link = matrixLinkFor(type);
        link->sendComList(link->getMatrixPlanInstruction(record, scene, recall),
                          record.intervalTime, true, {},
                          routeOf(link, SignalTypeTable::portFor(type)));
    };
    LinkageSender::send(record.matrixFirst, sendPreset, sendScene, record.responseTime);
}

void Vexilo_Windows::sendPlanCom(const QString &d5, int index)
{
    // Steps go out whole, one after another in arrival order; Stop ends the
    // running one after its current command.
    const BatchStop stop = planBrowsing.stopOnMove();
    planBrowsing.steps().run([=] { sendPlanStep(d5, index, stop); });
}

void Vexilo_Windows::sendPlanStep(const QString &d5, int index, const BatchStop &stop)
{
    const QString command = commandCode(QStringLiteral("plan_transfer"));
    auto sendScene = [&] { sendFrames(command, d5, false, 1, 0, stop); };
    if (!ui->link_cb->isChecked()) {
        sendScene();
        return;
    }
    const QString type = ui->signal_type_cb->currentText();
    const MatrixLinkage record
        = matrixSetWindow->getMatrixLinkage(type, ui->linktitle_lb_2->text(), 0);
    auto sendPreset = [&] {
        Communication *link = matrixLinkFor(type);
        link->sendComList(link->getMatrixPlanInstruction(record, index, true), record.intervalTime,
                          true, stop, routeOf(link, SignalTypeTable::portFor(type)));
    };
    // A fixed 100 ms between the scene and the matrix preset while browsing.
    LinkageSender::send(record.matrixFirst, sendPreset, sendScene, 100, stop);
}

void Vexilo_Windows::updateTextEditContent(const QString &command, bool result, bool matrix)
{
    QString line;
    if (matrix) {
        line = command + QLatin1Char(' ');
    } else {
        QStringList pieces;
        for (int i = 0; i < command.size(); i += 2)
            pieces.append(command.mid(i, 2));
        line = QLatin1Char('>') + pieces.join(QLatin1Char(','));
    }
    if (result)
        line += QLatin1String("(OK)");
    ui->com_textedit->append(line);
}

// ---------------------------------------------------------------------------
// Accounts

void Vexilo_Windows::setRoleControls(Role role)
{
    const bool admin = role == AdminRole || role == SuperAdminRole;
    for (QWidget *control :
         { static_cast<QWidget *>(ui->mat_set_btn), static_cast<QWidget *>(ui->play_set_btn),
           static_cast<QWidget *>(ui->control_btn), static_cast<QWidget *>(ui->save_btn) })
        control->setEnabled(admin);
    tableActions.value(QStringLiteral("image_adjust_action"))->setEnabled(admin);
    ui->stackedWidget->setCurrentIndex(role == SuperAdminRole ? 1 : 0);
    plainUserMode = role == PlainUserRole;
    currentRole = role;
    // The reserved windows send only for their roles, and close when a
    // logout or another login takes the role away.
    playSetWindow->setPermitted(admin);
    remoteWindow->setPermitted(admin);
    debugWindow->setPermitted(role == SuperAdminRole);
    pictureWindow->setPermitted(admin);
}

void Vexilo_Windows::userLoginChange(int mode, const QString &type)
{
    if (isChinese)
        userTypeText = type;
    else
        userTypeText = type == QString::fromUtf8("用户") ? QStringLiteral("User")
                                                         : QStringLiteral("Administrator");
    ui->usertype_lb->setText(tr("Permission : %1").arg(userTypeText));
    if (mode == AdminRole || mode == SuperAdminRole)
        ui->com_textedit->clear();
    // Each login replaces the rights of the one before.
    setRoleControls(mode >= AdminRole && mode <= PlainUserRole ? Role(mode) : NoRole);
}

void Vexilo_Windows::userLogoutChange()
{
    userTypeText = isChinese ? QString::fromUtf8("用户") : QStringLiteral("User");
    ui->usertype_lb->setText(tr("Permission : %1").arg(userTypeText));
    setRoleControls(NoRole);
    // Browsing ends with the account that started it, as its Stop would:
    // the advanced page with the Stop buttons is gone with it.
    if (planBrowsing.isRunning())
        stopThreads();
    if (matrixBrowsing.isRunning())
        stopMatrixThreads();
    // The windows that send close with their role above; these two follow
    // the logout as well.
    matrixSetWindow->close();
    pictureWindow->close();
}

// ---------------------------------------------------------------------------
// Link opening, closing and status

void Vexilo_Windows::updateComShow()
{
    if (isComOpen)
        return;
    ui->show_comstatus->setText(portSetWindow->getPortText() + portStateText);
}

void Vexilo_Windows::openSerial()
{
    const LinkSettings settings = portSetWindow->getLinkSettings();
    const LinkController::OpenResult result = links.open(settings);
    switch (result.failure) {
    case LinkController::Failure::None:
        break;
    case LinkController::Failure::WirelessAddress:
        showPrompt(tr("Prompt"), tr("Please confirm that the IP address or port is correct!"));
        return;
    case LinkController::Failure::IncompleteAddress:
        showPrompt(tr("Prompt"), tr("Please enter a complete IP address!"));
        return;
    case LinkController::Failure::MatrixPortsClash:
        showPrompt(tr("Warning"), tr("The video matrix port conflicts with the RGB matrix port!"));
        return;
    case LinkController::Failure::MainPort:
    case LinkController::Failure::VideoPort:
    case LinkController::Failure::RgbPort:
        showPrompt(tr("Prompt"),
                   tr("Please confirm whether %1 exists or has been occupied!")
                       .arg(result.port.toUpper()));
        return;
    }

    pictureWindow->setResetEnabled(true);
    ui->port_close_btn->setEnabled(true);
    ui->on_btn->setEnabled(true);
    ui->off_btn->setEnabled(true);
    ui->beginmatrix_btn->setEnabled(!ui->stopmatrix_btn->isEnabled());
    ui->beginplan_btn->setEnabled(!ui->stopplan_btn->isEnabled());
    ui->port_open_btn->setEnabled(false);
    portStateText = isChinese ? QString::fromUtf8("开启") : QStringLiteral("Opened");
    ui->show_comstatus->setText(portStatusText());
}

void Vexilo_Windows::closeSerial()
{
    links.close();
    pictureWindow->setResetEnabled(false);
    ui->beginmatrix_btn->setEnabled(false);
    ui->beginplan_btn->setEnabled(false);
    ui->port_close_btn->setEnabled(false);
    ui->on_btn->setEnabled(false);
    ui->off_btn->setEnabled(false);
    ui->port_open_btn->setEnabled(true);
    portStateText = isChinese ? QString::fromUtf8("关闭") : QStringLiteral("Closed");
    ui->show_comstatus->setText(portStatusText());
}

QString Vexilo_Windows::portStatusText() const
{
    // While open, the ports of the open set that are still up; the link
    // settings may have been edited since.
    return (isComOpen ? links.openPortsText() : portSetWindow->getPortText()) + portStateText;
}

void Vexilo_Windows::linkLost()
{
    const QString port = links.lose(qobject_cast<Communication *>(sender()));
    if (port.isEmpty())
        return; // closed meanwhile
    // A lost port closes alone; with none left the link is closed.
    if (links.anyPortOpen())
        ui->show_comstatus->setText(portStatusText());
    else
        closeSerial();
    // Told at once, without holding up a batch that is under way.
    auto *box = new MessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(tr("Prompt"), tr("The link %1 was lost!").arg(port.toUpper()));
    box->open();
}

void Vexilo_Windows::CheckStatus(int status)
{
    Q_UNUSED(status)
    if (sender() == ui->retard_btn) {
        const bool on = ui->retard_btn->isChecked();
        ui->set_sec->setEnabled(on);
        ui->sec_lb->setEnabled(on);
    } else if (sender() == ui->link_cb) {
        const bool on = ui->link_cb->isChecked();
        ui->matrix_type_cb->setEnabled(on);
        ui->linktitle_lb->setVisible(on);
        ui->linktitle_lb_2->setVisible(on);
        if (on)
            ui->linktitle_lb_2->setText(
                matrixSetWindow->getMatrixModel(ui->signal_type_cb->currentText()));
    }
}

void Vexilo_Windows::RadioStatus()
{
    if (sender() != ui->fan_manual)
        return;
    ui->fan_sp1->setEnabled(ui->fan_manual->isChecked());
    ui->fan_sp2->setEnabled(ui->fan_manual->isChecked());
}

// ---------------------------------------------------------------------------
// Browsing

void Vexilo_Windows::startThreads()
{
    ThreadWorker *worker = planBrowsing.start();
    const auto current = planBrowsing.isCurrent();
    const auto queued = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    connect(this, &Vexilo_Windows::planBrowse, worker, &ThreadWorker::plansToBrowse, queued);
    connect(worker, &ThreadWorker::SignalPlanOver, this, [this, current] {
        if (current())
            activationPlanTask();
    });
    connect(worker, &ThreadWorker::PlanDelayOver, this,
            [this, current](const QString &d5, int index) {
                if (current())
                    sendPlanCom(d5, index);
            });
    planBrowsing.launch();
    emit planBrowse(ui->bscene_cb->currentIndex(), ui->sscene_cb->currentIndex(),
                    ui->scene_sec->value());
    ui->beginplan_btn->setEnabled(false);
    ui->stopplan_btn->setEnabled(true);
}

void Vexilo_Windows::stopThreads()
{
    planBrowsing.end();
    ui->beginplan_btn->setEnabled(isComOpen);
    ui->stopplan_btn->setEnabled(false);
}

void Vexilo_Windows::activationPlanTask()
{
    if (!planBrowsing.isRunning())
        return;
    emit planBrowse(ui->bscene_cb->currentIndex(), ui->sscene_cb->currentIndex(),
                    ui->scene_sec->value());
}

void Vexilo_Windows::startMatrixThreads()
{
    const int bIn = ui->matrix_bin_le->text().toInt();
    const int eIn = ui->matrix_ein_le->text().toInt();
    const int bOut = ui->matrix_bout_le->text().toInt();
    const int eOut = ui->matrix_eout_le->text().toInt();
    if (!(bIn < eIn && bOut < eOut))
        return;
    const MATRIXBROWSEDATA record = matrixSetWindow->getMatrixBrowseData(
        ui->signal_type_cb->currentText(), ui->linktitle_lb_2->text());

    ThreadWorker *worker = matrixBrowsing.start();
    const auto current = matrixBrowsing.isCurrent();
    const auto queued = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    connect(this, &Vexilo_Windows::matrixBrowse, worker, &ThreadWorker::matrixToBrowse, queued);
    connect(worker, &ThreadWorker::SignalMatrixOver, this, [this, current] {
        if (current())
            activationMatrixTask();
    });
    connect(worker, &ThreadWorker::MatrixDelayOver, this,
            [this, current](const QList<QString> &texts, int type, int signal, int msec) {
                if (current())
                    sendMatrixCom(texts, type, signal, msec);
            });
    matrixBrowsing.launch();
    emit matrixBrowse(bIn, eIn, bOut, eOut, ui->matrix_sec->value(), record);
    ui->beginmatrix_btn->setEnabled(false);
    ui->stopmatrix_btn->setEnabled(true);
}

void Vexilo_Windows::stopMatrixThreads()
{
    matrixBrowsing.end();
    ui->beginmatrix_btn->setEnabled(isComOpen);
    ui->stopmatrix_btn->setEnabled(false);
}

void Vexilo_Windows::activationMatrixTask()
{
    if (!matrixBrowsing.isRunning())
        return;
    const MATRIXBROWSEDATA record = matrixSetWindow->getMatrixBrowseData(
        ui->signal_type_cb->currentText(), ui->linktitle_lb_2->text());
    emit matrixBrowse(ui->matrix_bin_le->text().toInt(), ui->matrix_ein_le->text().toInt(),
                      ui->matrix_bout_le->text().toInt(), ui->matrix_eout_le->text().toInt(),
                      ui->matrix_sec->value(), record);
}

void Vexilo_Windows::sendMatrixCom(const QList<QString> &matrixComList, int type, int signal,
                                   int msec)
{
    if (matrixComList.isEmpty())
        return;
    const QList<QByteArray> commands
        = MatrixTemplate::encode(MatrixTemplate::encodingOf(type), matrixComList);
    const SignalTypeTable::Port port
        = signal != 0 ? SignalTypeTable::VideoMatrixPort : SignalTypeTable::RgbMatrixPort;

    // Stop ends the batch after the command being written. The link is
    // chosen when the batch's turn comes, not when it arrived.
    const BatchStop stop = matrixBrowsing.stopOnMove();
    matrixBrowsing.steps().run([=] {
        Communication *link = SignalTypeTable::matrixLink(port);
        link->sendMatrixComList(commands, matrixComList, msec, stop, routeOf(link, port));
    });
}

// ---------------------------------------------------------------------------
// Settings group "MainSetting"

MainSettings::Values Vexilo_Windows::mainSettingValues() const
{
    MainSettings::Values values;
    values.chinese = isChinese;
    values.skin = skinIndex;
    values.rows = ui->cent_tablewidget->rowCount();
    values.columns = ui->cent_tablewidget->columnCount();
    values.username = titleText;
    values.userimage = logoPath;
    values.signalIndex = ui->signal_type_cb->currentIndex();
    values.matrixInputIndex = ui->matrix_type_cb->currentIndex();
    values.sceneIndex = ui->scene_cb->currentIndex();
    values.delayOn = ui->retard_btn->isChecked();
    values.matrixSelect = ui->link_cb->isChecked();
    values.fan1 = ui->fan_sp1->value();
    values.fan2 = ui->fan_sp2->value();
    values.matrixBeginIn = ui->matrix_bin_le->text();
    values.matrixEndIn = ui->matrix_ein_le->text();
    values.matrixBeginOut = ui->matrix_bout_le->text();
    values.matrixEndOut = ui->matrix_eout_le->text();
    values.matrixSec = ui->matrix_sec->value();
    values.sceneBegin = ui->bscene_cb->currentIndex();
    values.sceneEnd = ui->sscene_cb->currentIndex();
    values.sceneSec = ui->scene_sec->value();
    values.inputNames = inputNames;
    for (int i = 0; i < ui->scene_cb->count(); ++i)
        values.scenes.append(ui->scene_cb->itemText(i));
    return values;
}

void Vexilo_Windows::readMainSetting()
{
    auto bound = [](const QSpinBox *box) {
        return MainSettings::Bound { box->minimum(), box->maximum() };
    };
    MainSettings::Limits limits;
    limits.signalTypes = ui->signal_type_cb->count();
    limits.fan1 = bound(ui->fan_sp1);
    limits.fan2 = bound(ui->fan_sp2);
    limits.matrixSec = bound(ui->matrix_sec);
    limits.sceneSec = bound(ui->scene_sec);
    limits.rangeText = ui->matrix_bin_le->validator();
    const std::optional<MainSettings::Values> stored
        = MainSettings::read(mainSettingValues(), limits);
    if (!stored)
        return;
    const MainSettings::Values &values = *stored;

    inputNames = values.inputNames;
    sceneNames = values.scenes;
    isChinese = values.chinese;
    titleText = values.username;
    logoPath = values.userimage;
    GlobalObject::setLabelImage(ui->show_image, logoPath);
    ui->signal_type_cb->setCurrentIndex(values.signalIndex);
    setWallSize(values.rows, values.columns);
    ui->fan_sp1->setValue(values.fan1);
    ui->fan_sp2->setValue(values.fan2);
    auto setRange = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    setRange(ui->matrix_bin_le, values.matrixBeginIn);
    setRange(ui->matrix_ein_le, values.matrixEndIn);
    setRange(ui->matrix_bout_le, values.matrixBeginOut);
    setRange(ui->matrix_eout_le, values.matrixEndOut);
    ui->matrix_sec->setValue(values.matrixSec);
    fillSceneCombos(sceneNames);
    ui->scene_cb->setCurrentIndex(values.sceneIndex);
    ui->bscene_cb->setCurrentIndex(values.sceneBegin);
    ui->sscene_cb->setCurrentIndex(values.sceneEnd);
    ui->scene_sec->setValue(values.sceneSec);
    ui->show_username->setText(values.username);
    ui->matrix_type_cb->clear();
    ui->matrix_type_cb->addItems(inputNames.forConsoleIndex(values.signalIndex));
    ui->matrix_type_cb->setCurrentIndex(values.matrixInputIndex);
    ui->retard_btn->setChecked(values.delayOn);
    ui->link_cb->setChecked(values.matrixSelect);
    if (isChinese) {
        portStateText = QString::fromUtf8("关闭");
        userTypeText = QString::fromUtf8("用户");
        GlobalObject::installTranslators();
    }
    if (values.skin == 0 || values.skin == 1) {
        skinIndex = values.skin;
        (values.skin == 0 ? blueAction : blackAction)->setChecked(true);
        GlobalObject::loadStyleSheet(values.skin == 0
                                         ? QStringLiteral(":/qss/staticfile/qss/blue.css")
                                         : QStringLiteral(":/qss/staticfile/qss/black.css"));
    }
}

void Vexilo_Windows::writeMainSetting()
{
    if (!MainSettings::write(mainSettingValues()))
        WindowFrame::promptUnsaved();
}
