/*
 * Runs the console's main window. The constructor builds the form, the owned windows, the menus
 * and the chrome in a fixed order and then reads the stored settings. Its slots route button
 * clicks, menu actions and link events to the command dispatch, the link controller and the
 * helpers for the signal box, wall table and browsing. The role in use gates what the form, the
 * table menu and the owned windows allow, and each login or logout resets it. Closing stops
 * batches and browsing, closes the link and every owned window so that each writes its settings,
 * and writes the main settings.
 */
#include "console/vexilo_windows.h"
#include "ui_vexilo_windows.h"

#include "accounts/loginwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/commanddispatch.h"
#include "console/statusbar.h"
#include "console/statuswords.h"
#include "console/tablemenu.h"
#include "console/wallselection.h"
#include "console/walltable.h"
#include "features/changenamewindows.h"
#include "features/debugwindows.h"
#include "features/playsetwindows.h"
#include "features/remotecontrolwindows.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/messagebox.h"
#include "frame/windowframe.h"
#include "link/linkstate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopWidget>
#include <QLineEdit>
#include <QTimer>

// The window flags go to the constructor: set on the built form, they would
// restyle all of it (see WindowFrame::initWindowStyle).
Vexilo_Windows::Vexilo_Windows(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , ui(new Ui::Vexilo_Windows)
    , form(ui)
    , browsing(ui,
               { [this] {
                    // Runs at each call, so browsing reads the matrix window's data for the signal
                    // type and model in use at that moment.
                    return windows.matrixSetWindow->getMatrixBrowseData(signalBox.type(),
                                                                        signalBox.model());
                },
                 [this](const QString &d5, int index) { commands.sendBrowseStep(d5, index); } },
               this)
{
    // Registered so that MATRIXBROWSEDATA can be carried by queued signal connections.
    qRegisterMetaType<MATRIXBROWSEDATA>("MATRIXBROWSEDATA");
    setBatchesStopped(false); // batches run until this window closes
    // A stored Chinese interface gets its font before the form is built:
    // changed afterwards, the font restyles every widget built so far.
    if (MainSettings::storedChinese())
        GlobalObject::applyInterfaceFont(true);
    // The order matters: createForm uses the matrix window made by createOwnedWindows, the
    // connections need the menus and windows, the stored settings land in the built widgets, and
    // the status bar is fitted last with the loaded skin and language.
    ui->setupUi(this);
    createOwnedWindows();
    createMenus();
    createForm();
    createChrome();
    createConnections();
    updateTime();
    readMainSetting();
    fitStatusBar();
}

Vexilo_Windows::~Vexilo_Windows()
{
    // Browsing ends before the owned windows go, since its data callback reads the matrix window.
    browsing.endAll();
    // The owned windows have no parent; they go with the main window.
    windows.destroy();
    delete ui;
}

// ---------------------------------------------------------------------------
// Creation

void Vexilo_Windows::createOwnedWindows()
{
    windows.create();
    // Read from the port window as soon as it exists.
    autoOpen = windows.portSetWindow->isAutoOpen();
}

QList<QWidget *> Vexilo_Windows::ownedWindows() const
{
    return windows.all();
}

void Vexilo_Windows::createMenus()
{
    tableMenu = new TableMenu(ui->cent_tablewidget, this);
    // Image adjustment stays disabled until a login grants admin rights in setRoleControls.
    tableMenu->action(QStringLiteral("image_adjust_action"))->setEnabled(false);
    skinMenu = new SkinMenu(ui->skin_btn);
}

// The wall table, the signal, input and scene boxes and the range fields.
void Vexilo_Windows::createForm()
{
    WallTable::setUp(ui->cent_tablewidget);
    // The matrix window's output table starts with the wall table's size, and setWallSize resizes
    // it along with the table.
    windows.matrixSetWindow->resizeOutputTable(ui->cent_tablewidget->rowCount(),
                                               ui->cent_tablewidget->columnCount());
    ui->linktitle_lb->hide();
    ui->linktitle_lb_2->hide();
    // Takes the type chosen in the box that setupUi built, and its model.
    signalBox.takeCurrentType();
    signalBox.names.fill(windows.matrixSetWindow->getMatrixInputSizes());
    // The input box starts with the video input names.
    ui->matrix_type_cb->addItems(signalBox.names.video);
    // Sixteen default scene names, scene1 to scene16.
    for (int i = 1; i <= 16; ++i)
        sceneNames.append(QStringLiteral("scene%1").arg(i));
    form.fillSceneCombos(sceneNames);
    form.setUp(this);
}

// Icons, status texts, clock, event filters and the window's place.
void Vexilo_Windows::createChrome()
{
    setStatusTexts();
    GlobalObject::setTitleButtonIcon(ui->min_pbtn, QStringLiteral("min"));
    GlobalObject::setTitleButtonIcon(ui->max_pbtn, QStringLiteral("max"));
    GlobalObject::setTitleButtonIcon(ui->close_pbtn, QStringLiteral("close"));
    GlobalObject::setLabelImage(ui->show_image, logoPath);

    clockTimer = new QTimer(this);
    // Ticks once a second, and each tick rewrites the clock through updateTime.
    clockTimer->start(1000);

    QTableWidget *table = ui->cent_tablewidget;
    // These filters feed eventFilter: double clicks on the title and on the input box's line edit,
    // and header resizes that refit the table.
    ui->label_title->installEventFilter(this);
    table->horizontalHeader()->viewport()->installEventFilter(this);
    table->verticalHeader()->viewport()->installEventFilter(this);
    ui->matrix_type_cb->lineEdit()->installEventFilter(this);

    normalGeometry = geometry();
    const QRect desktop = QApplication::desktop()->geometry();
    // Centred on the desktop: with a 1920x1080 desktop and a 1200x800 window, the top left goes to
    // (360, 140).
    move(desktop.width() / 2 - width() / 2, desktop.height() / 2 - height() / 2);
    setAttribute(Qt::WA_QuitOnClose, true);
    setProperty("CanMove", true);
}

void Vexilo_Windows::createConnections()
{
    connect(ui->close_pbtn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->min_pbtn, &QPushButton::clicked, this, &QWidget::showMinimized);
    // The reserved openers call hasAdminRights at each click, so they follow the role in use.
    windows.connectOpeners(ui, tableMenu, this, [this] { return hasAdminRights(); });
    connect(ui->cent_tablewidget, &QWidget::customContextMenuRequested, this,
            [this] { prepareTableMenu()->exec(QCursor::pos()); });
    connect(skinMenu, &SkinMenu::chosen, this, [this](SkinMenu::Skin skin) {
        applySkin(skin);
        fitStatusBar();
    });
    using Slot = void (Vexilo_Windows::*)();
    // Save and load share sendPlanOperation, which tells them apart by sender.
    const std::pair<QAbstractButton *, Slot> clicks[] = {
        { ui->max_pbtn, &Vexilo_Windows::maxBottonClick },
        { ui->port_open_btn, &Vexilo_Windows::openSerial },
        { ui->port_close_btn, &Vexilo_Windows::closeSerial },
        { ui->save_btn, &Vexilo_Windows::sendPlanOperation },
        { ui->load_btn, &Vexilo_Windows::sendPlanOperation },
        { ui->single_btn, &Vexilo_Windows::spliceOrMatrix },
        { ui->beginplan_btn, &Vexilo_Windows::startThreads },
        { ui->stopplan_btn, &Vexilo_Windows::stopThreads },
        { ui->beginmatrix_btn, &Vexilo_Windows::startMatrixThreads },
        { ui->stopmatrix_btn, &Vexilo_Windows::stopMatrixThreads },
        { ui->language_btn, &Vexilo_Windows::languageSwitch },
    };
    for (const auto &click : clicks)
        connect(click.first, &QAbstractButton::clicked, this, click.second);

    // Each dispatch row's object name is looked up among the table menu actions here and among the
    // window's buttons below. A row that matches neither connects nothing, and
    // sendInstructionOperation finds its row again from the sender's object name.
    for (const CommandDispatch::Row *row = CommandDispatch::begin(); row != CommandDispatch::end();
         ++row) {
        if (QAction *action = tableMenu->action(QLatin1String(row->object)))
            connect(action, &QAction::triggered, this, &Vexilo_Windows::sendInstructionOperation);
    }
    for (const CommandDispatch::Row *row = CommandDispatch::begin(); row != CommandDispatch::end();
         ++row) {
        if (auto *button = findChild<QAbstractButton *>(QLatin1String(row->object)))
            connect(button, &QAbstractButton::clicked, this,
                    &Vexilo_Windows::sendInstructionOperation);
    }
    connect(ui->cent_tablewidget, &QTableWidget::itemSelectionChanged, this,
            &Vexilo_Windows::tableWidgetChanged);
    connect(ui->signal_type_cb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { signalBox.setType(ui->signal_type_cb->itemText(index)); });
    connect(ui->retard_btn, &QCheckBox::toggled, this, [this] { form.followDelayCheck(); });
    connect(ui->link_cb, &QCheckBox::toggled, this, [this](bool on) {
        form.followLinkCheck();
        // Checking the link box reads the model again; unchecking leaves it unchanged.
        if (on)
            signalBox.refreshModel();
    });
    connect(ui->fan_manual, &QRadioButton::toggled, this, [this] { form.followFanChoice(); });
    connect(clockTimer, &QTimer::timeout, this, &Vexilo_Windows::updateTime);
    connect(this, &Vexilo_Windows::upDateTWContent, this,
            &Vexilo_Windows::upDateTableWidgetContent);
    connect(&mainCom, &Communication::sendComData, this, &Vexilo_Windows::updateTextEditContent);
    connect(windows.portSetWindow, &PortSettingWindows::comSelectChange, this,
            &Vexilo_Windows::updateComShow);
    connect(windows.sceneRenameWindow, &ChangeNameWindows::setname, this,
            [this](const QString &text) { form.renameScene(text); });
    connect(windows.inputRenameWindow, &ChangeNameWindows::setname, this,
            &Vexilo_Windows::updateMInputName);
    connect(windows.joinSetWindow, &JoinSettingWindows::senddata, this,
            &Vexilo_Windows::getJoinSettingWindowsData);
    connect(windows.loginWindow, &LoginWindows::userLogin, this, &Vexilo_Windows::userLoginChange);
    connect(windows.loginWindow, &LoginWindows::userLogout, this,
            &Vexilo_Windows::userLogoutChange);
    connect(
        windows.matrixSetWindow, &MatrixConfigurationWindows::matrixSelectChange, this,
        [this](const QString &type, const QString &model) { signalBox.modelChanged(type, model); });
    connect(
        windows.matrixSetWindow, &MatrixConfigurationWindows::matrixInputSizeChange, this,
        [this](const QString &type, int amount) { signalBox.inputAmountChanged(type, amount); });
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

void Vexilo_Windows::maxBottonClick()
{
    // Maximizing saves the present geometry and fills the desktop; the next click puts the saved
    // geometry back, and the icon flips each time.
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
            windows.openInputRename(ui->matrix_type_cb->currentText());
        }
    } else if (event->type() == QEvent::Resize
               && WallTable::isHeaderPart(ui->cent_tablewidget, watched)) {
        WallTable::fit(ui->cent_tablewidget);
    }
    // Nothing is filtered out here; the base class decides.
    return QWidget::eventFilter(watched, event);
}

void Vexilo_Windows::closeEvent(QCloseEvent *event)
{
    // The close may come during a pause of any batch, even of several nested
    // ones: all of them end here, without writing another command, and the
    // ports are let go (the wireless link once the module has acknowledged
    // what it was sent, half a second at most), so the program ends without
    // waiting out their pauses and another console can open the ports.
    setBatchesStopped(true);
    browsing.endAll();
    if (isComOpen)
        closeSerial();
    // Every open window writes its own settings when it is closed; close
    // them first so that nothing the operator set is lost at exit. A write
    // that fails is told once for all of them.
    {
        WindowFrame::UnsavedOnce once;
        for (QWidget *window : ownedWindows())
            WindowFrame::closeShown(window);
        writeMainSetting();
    }
    event->accept();
}

// ---------------------------------------------------------------------------
// Menus, clock, language and skin

QMenu *Vexilo_Windows::prepareTableMenu()
{
    // The menu is rebuilt at each opening for the role in use.
    return tableMenu->prepare(plainUserMode, currentRole == SuperAdminRole);
}

void Vexilo_Windows::updateTime()
{
    lastTick = QDateTime::currentDateTime();
    ui->time_label->setText(StatusBar::clockText(lastTick));
}

void Vexilo_Windows::languageSwitch()
{
    // The status words are turned before the translators change, so any re-texting in changeEvent
    // shows them in the new language.
    const bool toChinese = !isChinese;
    StatusWords::translate(toChinese);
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
    const MainForm::Kept kept = form.keep();
    ui->retranslateUi(this);
    form.restore(kept);
    signalBox.takeCurrentType();

    setStatusTexts();
    // The clock's width is measured again with the new texts.
    fitStatusBar();
    // The clock is rewritten at once rather than at the next tick.
    updateTime();
}

void Vexilo_Windows::applySkin(SkinMenu::Skin skin)
{
    skinIndex = skin;
    // Checks the menu entry too, for skins applied from the stored settings rather than from the
    // menu.
    skinMenu->mark(skin);
    // Any skin other than Black loads the blue sheet.
    GlobalObject::loadStyleSheet(skin == SkinMenu::Black
                                     ? QStringLiteral(":/qss/staticfile/qss/black.css")
                                     : QStringLiteral(":/qss/staticfile/qss/blue.css"));
}

void Vexilo_Windows::fitStatusBar()
{
    StatusBar::fit(ui->widget_botton, ui->time_label);
}

void Vexilo_Windows::setStatusTexts()
{
    ui->show_username->setText(titleText);
    showPermission();
    ui->show_comstatus->setText(portStatusText());
}

// ---------------------------------------------------------------------------
// Wall table and names

void Vexilo_Windows::tableWidgetChanged()
{
    // Maps the selected screens to their outputs and, while the picture window shows, gives it an
    // adjust range from the first to the last screen; with no selection both ends are default
    // values.
    selectedScreens
        = WallSelection::screensOf(ui->cent_tablewidget->selectionModel()->selectedIndexes());
    windows.matrixSetWindow->mapSelectedOutputs(selectedScreens);
    if (windows.pictureWindow->isVisible())
        windows.pictureWindow->setAdjustRange(selectedScreens.value(0),
                                              selectedScreens.value(selectedScreens.size() - 1));
}

void Vexilo_Windows::upDateTableWidgetContent()
{
    // Fills the selection with a text built from the signal type, the input shown and the link
    // box; whether the whole wall is filled depends on the type and model.
    WallTable::fill(ui->cent_tablewidget,
                    WallSelection::cellText(signalBox.type(), ui->matrix_type_cb->currentText(),
                                            ui->link_cb->isChecked()),
                    WallSelection::fillsWholeWall(signalBox.type(), signalBox.model()));
}

void Vexilo_Windows::updateMInputName(const QString &text)
{
    signalBox.renameInput(text);
}

void Vexilo_Windows::setWallSize(int rows, int columns)
{
    // Each side goes through boundedSide before the table takes it.
    ui->cent_tablewidget->setRowCount(WallSelection::boundedSide(rows));
    ui->cent_tablewidget->setColumnCount(WallSelection::boundedSide(columns));
    // The headers are refitted for the new counts before the output table follows.
    WallTable::fit(ui->cent_tablewidget);
    windows.matrixSetWindow->resizeOutputTable(ui->cent_tablewidget->rowCount(),
                                               ui->cent_tablewidget->columnCount());
    // A shrink's selection change mapped the screens on the old output
    // table, and a new width moves the outputs under every screen: the
    // selection takes the outputs the resized table shows for it.
    windows.matrixSetWindow->mapSelectedOutputs(selectedScreens);
}

void Vexilo_Windows::getJoinSettingWindowsData(const QHash<QString, QString> &data)
{
    GlobalObject::setLabelImage(ui->show_image, logoPath);
    ui->show_username->setText(titleText);
    // A missing or non-numeric joinrow or joincolumn reads as 0 before bounding.
    setWallSize(data.value(QStringLiteral("joinrow")).toInt(),
                data.value(QStringLiteral("joincolumn")).toInt());
}

// ---------------------------------------------------------------------------
// Commands

void Vexilo_Windows::sendInstructionOperation()
{
    // The sender's object name picks the dispatch row; with no sender, as in a direct call,
    // nothing is sent.
    if (const QObject *source = sender())
        commands.sendRow(this, source->objectName(),
                         { currentRole == SuperAdminRole, plainUserMode });
}

void Vexilo_Windows::spliceOrMatrix()
{
    commands.switchSignal();
}

void Vexilo_Windows::sendPlanOperation()
{
    const bool recall = sender() == ui->load_btn;
    // Recall is open to every role, save only to admins.
    if (recall || (sender() == ui->save_btn && hasAdminRights()))
        commands.sendScene(recall);
}

void Vexilo_Windows::updateTextEditContent(const QString &command, Communication::Handed handed,
                                           bool matrix)
{
    form.appendLog(command, handed, matrix);
}

// ---------------------------------------------------------------------------
// Accounts

void Vexilo_Windows::setRoleControls(Role role)
{
    const bool admin = role == AdminRole || role == SuperAdminRole;
    form.setRoleControls(admin, role == SuperAdminRole);
    tableMenu->action(QStringLiteral("image_adjust_action"))->setEnabled(admin);
    plainUserMode = role == PlainUserRole;
    currentRole = role;
    windows.permit(admin, role == SuperAdminRole);
    // Browsing ends with the advanced page that holds its Stop buttons, as
    // those would end it: at a logout, and at a login of a lower account.
    if (role != SuperAdminRole) {
        if (browsing.scenesRunning())
            stopThreads();
        if (browsing.matrixRunning())
            stopMatrixThreads();
    }
}

void Vexilo_Windows::showPermission()
{
    // userTypeText is already in the interface language; tr translates only the label.
    ui->usertype_lb->setText(tr("Permission : %1").arg(userTypeText));
}

void Vexilo_Windows::userLoginChange(int mode, const QString &type)
{
    userTypeText = StatusWords::accountType(type, isChinese);
    showPermission();
    // Admin logins clear the command log. A mode outside the range from AdminRole to PlainUserRole
    // counts as no role.
    if (mode == AdminRole || mode == SuperAdminRole)
        ui->com_textedit->clear();
    // Each login replaces the rights of the one before.
    setRoleControls(mode >= AdminRole && mode <= PlainUserRole ? Role(mode) : NoRole);
}

void Vexilo_Windows::userLogoutChange()
{
    // A logout shows the plain user word in the interface language.
    userTypeText = StatusWords::user(isChinese);
    showPermission();
    setRoleControls(NoRole);
    // The windows that send close with their role above; the matrix
    // settings follow the logout as well.
    WindowFrame::closeShown(windows.matrixSetWindow);
}

// ---------------------------------------------------------------------------
// Link opening, closing and status

void Vexilo_Windows::updateComShow()
{
    // While the link is open, the status keeps the open set's ports, so edits in the port window
    // show only after the link is closed.
    if (isComOpen)
        return;
    ui->show_comstatus->setText(windows.portSetWindow->getPortText() + portStateText);
}

void Vexilo_Windows::openSerial()
{
    const LinkSettings settings = windows.portSetWindow->getLinkSettings();
    const LinkController::OpenResult result = links.open(settings);
    // A failed open shows the controller's prompt and leaves the status as it was.
    if (!result.ok()) {
        const LinkController::Prompt prompt = LinkController::promptFor(result);
        MessageBox box;
        box.setText(prompt.title, prompt.text);
        box.exec();
        return;
    }
    showLinkOpen(true);
}

void Vexilo_Windows::closeSerial()
{
    links.close();
    showLinkOpen(false);
}

void Vexilo_Windows::showLinkOpen(bool open)
{
    // One place for every open and close: the picture window's reset button, the form's link
    // controls and the status word.
    windows.pictureWindow->setResetEnabled(open);
    form.setLinkOpen(open);
    portStateText = StatusWords::portState(open, isChinese);
    ui->show_comstatus->setText(portStatusText());
}

QString Vexilo_Windows::portStatusText() const
{
    // While open, the ports of the open set that are still up; the link
    // settings may have been edited since.
    return (isComOpen ? links.openPortsText() : windows.portSetWindow->getPortText())
        + portStateText;
}

void Vexilo_Windows::linkLost()
{
    // lose gives the port's name, or an empty name when the link was closed before the signal
    // arrived.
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
    // Shown without exec and deleted when closed, so this slot returns at once.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(tr("Prompt"), tr("The link %1 was lost!").arg(port.toUpper()));
    box->open();
}

// ---------------------------------------------------------------------------
// Browsing

void Vexilo_Windows::startThreads()
{
    browsing.startScenes();
}

void Vexilo_Windows::stopThreads()
{
    browsing.stopScenes(isComOpen);
}

void Vexilo_Windows::startMatrixThreads()
{
    browsing.startMatrix();
}

void Vexilo_Windows::stopMatrixThreads()
{
    browsing.stopMatrix(isComOpen);
}

// ---------------------------------------------------------------------------
// Settings group "MainSetting"

MainSettings::Values Vexilo_Windows::mainSettingValues() const
{
    // Gathers the main window's own values, then the form adds its own.
    MainSettings::Values values;
    values.chinese = isChinese;
    values.skin = skinIndex;
    values.username = titleText;
    values.userimage = logoPath;
    values.inputNames = signalBox.names;
    form.collect(values);
    return values;
}

void Vexilo_Windows::readMainSetting()
{
    // The read takes the current values and the form's limits; an empty result leaves the window
    // as built.
    const std::optional<MainSettings::Values> stored
        = MainSettings::read(mainSettingValues(), form.limits());
    if (!stored)
        return;
    const MainSettings::Values &values = *stored;

    // The stored names come first, so the type set below shows them in the input box.
    signalBox.names = values.inputNames;
    sceneNames = values.scenes;
    isChinese = values.chinese;
    titleText = values.username;
    logoPath = values.userimage;
    GlobalObject::setLabelImage(ui->show_image, logoPath);
    // A changed index reaches the signal box through the box's index signal, before the wall and
    // the form are set.
    ui->signal_type_cb->setCurrentIndex(values.signalIndex);
    setWallSize(values.rows, values.columns);
    form.apply(values, signalBox.names.forConsoleIndex(values.signalIndex));
    // A stored Chinese interface gets its status words and translators here.
    if (isChinese) {
        portStateText = StatusWords::portState(false, true);
        userTypeText = StatusWords::user(true);
        GlobalObject::installTranslators();
    }
    // A skin index other than Blue or Black is ignored, leaving the skin as it is.
    if (values.skin == SkinMenu::Blue || values.skin == SkinMenu::Black)
        applySkin(SkinMenu::Skin(values.skin));
}

void Vexilo_Windows::writeMainSetting()
{
    // The write's result is noted under the MainSetting group, so the UnsavedOnce in closeEvent
    // can report a failure once.
    WindowFrame::noteWrite({ MainSettings::Group }, MainSettings::write(mainSettingValues()));
}
