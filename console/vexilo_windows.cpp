#include "console/vexilo_windows.h"
#include "ui_vexilo_windows.h"

#include "accounts/loginwindows.h"
#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/commanddispatch.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "console/linkagesender.h"
#include "console/mainform.h"
#include "console/ownedwindows.h"
#include "console/skinmenu.h"
#include "console/statusbar.h"
#include "console/statuswords.h"
#include "console/tablemenu.h"
#include "console/wallselection.h"
#include "console/walltable.h"
#include "frame/messagebox.h"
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
#include "link/hexfield.h"
#include "link/linkstate.h"
#include "link/signalkey.h"
#include "link/signaltypetable.h"
#include "matrix/matrixtemplate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QCursor>
#include <QDesktopWidget>
#include <QLineEdit>
#include <QListView>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QTimer>

namespace {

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
    , form(ui)
    , browsing(ui,
               { [this] {
                    return windows.matrixSetWindow->getMatrixBrowseData(signalType, matrixModel);
                },
                 [this](const QString &d5, int index, const BatchStop &stop) {
                     sendPlanStep(d5, index, stop);
                 } },
               this)
{
    qRegisterMetaType<MATRIXBROWSEDATA>("MATRIXBROWSEDATA");
    setBatchesStopped(false); // batches run until this window closes
    // A stored Chinese interface gets its font before the form is built:
    // changed afterwards, the font restyles every widget built so far.
    if (MainSettings::storedChinese())
        GlobalObject::applyInterfaceFont(true);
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
    autoOpen = windows.portSetWindow->isAutoOpen();
}

QList<QWidget *> Vexilo_Windows::ownedWindows() const
{
    return windows.all();
}

void Vexilo_Windows::createMenus()
{
    tableMenu = new TableMenu(ui->cent_tablewidget, this);
    tableMenu->action(QStringLiteral("image_adjust_action"))->setEnabled(false);
    skinMenu = new SkinMenu(ui->skin_btn);
}

// The wall table, the signal, input and scene boxes and the range fields.
void Vexilo_Windows::createForm()
{
    WallTable::setUp(ui->cent_tablewidget);
    windows.matrixSetWindow->resizeOutputTable(ui->cent_tablewidget->rowCount(),
                                               ui->cent_tablewidget->columnCount());
    ui->linktitle_lb->hide();
    ui->linktitle_lb_2->hide();
    signalType = ui->signal_type_cb->currentText();
    setMatrixModel(windows.matrixSetWindow->getMatrixModel(signalType));
    inputNames.fill(windows.matrixSetWindow->getMatrixInputSizes());
    ui->matrix_type_cb->addItems(inputNames.video);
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
    clockTimer->start(1000);

    QTableWidget *table = ui->cent_tablewidget;
    ui->label_title->installEventFilter(this);
    table->horizontalHeader()->viewport()->installEventFilter(this);
    table->verticalHeader()->viewport()->installEventFilter(this);
    ui->matrix_type_cb->lineEdit()->installEventFilter(this);

    normalGeometry = geometry();
    const QRect desktop = QApplication::desktop()->geometry();
    move(desktop.width() / 2 - width() / 2, desktop.height() / 2 - height() / 2);
    setAttribute(Qt::WA_QuitOnClose, true);
    setProperty("CanMove", true);
}

void Vexilo_Windows::createConnections()
{
    connect(ui->close_pbtn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->min_pbtn, &QPushButton::clicked, this, &QWidget::showMinimized);
    windows.connectOpeners(ui, tableMenu, this, [this] { return hasAdminRights(); });
    connect(ui->cent_tablewidget, &QWidget::customContextMenuRequested, this,
            [this] { prepareTableMenu()->exec(QCursor::pos()); });
    connect(skinMenu, &SkinMenu::chosen, this, [this](SkinMenu::Skin skin) {
        applySkin(skin);
        fitStatusBar();
    });
    using Slot = void (Vexilo_Windows::*)();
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
            [this](int index) { updateMatrixTypeName(ui->signal_type_cb->itemText(index)); });
    connect(ui->retard_btn, &QCheckBox::stateChanged, this, &Vexilo_Windows::CheckStatus);
    connect(ui->link_cb, &QCheckBox::stateChanged, this, &Vexilo_Windows::CheckStatus);
    connect(ui->fan_manual, &QRadioButton::toggled, this, &Vexilo_Windows::RadioStatus);
    connect(clockTimer, &QTimer::timeout, this, &Vexilo_Windows::updateTime);
    connect(this, &Vexilo_Windows::upDateTWContent, this,
            &Vexilo_Windows::upDateTableWidgetContent);
    connect(&mainCom, &Communication::sendComData, this, &Vexilo_Windows::updateTextEditContent);
    connect(windows.portSetWindow, &PortSettingWindows::comSelectChange, this,
            &Vexilo_Windows::updateComShow);
    connect(windows.sceneRenameWindow, &ChangeNameWindows::setname, this,
            &Vexilo_Windows::updateSceneName);
    connect(windows.inputRenameWindow, &ChangeNameWindows::setname, this,
            &Vexilo_Windows::updateMInputName);
    connect(windows.joinSetWindow, &JoinSettingWindows::senddata, this,
            &Vexilo_Windows::getJoinSettingWindowsData);
    connect(windows.loginWindow, &LoginWindows::userLogin, this, &Vexilo_Windows::userLoginChange);
    connect(windows.loginWindow, &LoginWindows::userLogout, this,
            &Vexilo_Windows::userLogoutChange);
    connect(windows.matrixSetWindow, &MatrixConfigurationWindows::matrixSelectChange, this,
            &Vexilo_Windows::updateMatrixModelText);
    connect(windows.matrixSetWindow, &MatrixConfigurationWindows::matrixInputSizeChange, this,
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
            windows.inputRenameWindow->setText(ui->matrix_type_cb->currentText());
            raiseAndShow(windows.inputRenameWindow);
        }
    } else if (event->type() == QEvent::Resize
               && WallTable::isHeaderPart(ui->cent_tablewidget, watched)) {
        WallTable::fit(ui->cent_tablewidget);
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
    browsing.endAll();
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

QMenu *Vexilo_Windows::prepareTableMenu()
{
    return tableMenu->prepare(plainUserMode, currentRole == SuperAdminRole);
}

void Vexilo_Windows::updateTime()
{
    lastTick = QDateTime::currentDateTime();
    ui->time_label->setText(StatusBar::clockText(lastTick));
}

void Vexilo_Windows::languageSwitch()
{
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
    signalType = ui->signal_type_cb->currentText();
    setMatrixModel(windows.matrixSetWindow->getMatrixModel(signalType));

    setStatusTexts();
    fitStatusBar();
    updateTime();
}

void Vexilo_Windows::applySkin(SkinMenu::Skin skin)
{
    skinIndex = skin;
    skinMenu->mark(skin);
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
    ui->usertype_lb->setText(tr("Permission : %1").arg(userTypeText));
    ui->show_comstatus->setText(portStatusText());
}

// ---------------------------------------------------------------------------
// Wall table and names

void Vexilo_Windows::tableWidgetChanged()
{
    selectedScreens
        = WallSelection::screensOf(ui->cent_tablewidget->selectionModel()->selectedIndexes());
    windows.matrixSetWindow->mapSelectedOutputs(selectedScreens);
    if (windows.pictureWindow->isVisible())
        windows.pictureWindow->setAdjustRange(selectedScreens.value(0),
                                              selectedScreens.value(selectedScreens.size() - 1));
}

void Vexilo_Windows::upDateTableWidgetContent()
{
    WallTable::fill(ui->cent_tablewidget,
                    WallSelection::cellText(signalType, ui->matrix_type_cb->currentText(),
                                            ui->link_cb->isChecked()),
                    WallSelection::fillsWholeWall(signalType, matrixModel));
}

void Vexilo_Windows::setMatrixModel(const QString &model)
{
    matrixModel = model;
    ui->linktitle_lb_2->setText(model);
}

void Vexilo_Windows::updateMatrixTypeName(const QString &text)
{
    signalType = text;
    setMatrixModel(windows.matrixSetWindow->getMatrixModel(text));
    ui->matrix_type_cb->clear();
    ui->matrix_type_cb->addItems(inputNames.forType(text));
}

void Vexilo_Windows::updateMatrixModelText(const QString &name, const QString &text)
{
    if (signalType == name)
        setMatrixModel(text);
}

void Vexilo_Windows::updateMatrixInputSize(const QString &name, int size)
{
    if (!inputNames.resize(name, size))
        return;
    if (signalType == name) {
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
    inputNames.rename(signalType, i, text);
}

void Vexilo_Windows::updateSceneName(const QString &text)
{
    const int i = ui->scene_cb->currentIndex();
    if (i < 0)
        return;
    for (QComboBox *combo : { ui->scene_cb, ui->bscene_cb, ui->sscene_cb })
        combo->setItemText(i, text);
}

void Vexilo_Windows::setWallSize(int rows, int columns)
{
    ui->cent_tablewidget->setRowCount(WallSelection::boundedSide(rows));
    ui->cent_tablewidget->setColumnCount(WallSelection::boundedSide(columns));
    WallTable::fit(ui->cent_tablewidget);
    windows.matrixSetWindow->resizeOutputTable(ui->cent_tablewidget->rowCount(),
                                               ui->cent_tablewidget->columnCount());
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
    if (!SendRows::admits(*row, state))
        return;
    // The table shows the switch before the frames go out.
    if (row->rule == CommandDispatch::Rule::Single)
        emit upDateTWContent();

    form.fillCommandState(this, *row, state);
    state.upCheck = windows.aboutWindow->isUpCheck();

    const CommandDispatch::Plan plan = CommandDispatch::plan(*row, state);
    if (plan.problem == CommandDispatch::Plan::Problem::AddressOutOfRange) {
        showPrompt(tr("Prompt"), tr("Row and column addresses must be 0 to 255!"));
        return;
    }
    if (plan.problem == CommandDispatch::Plan::Problem::NumberOutOfRange) {
        // The address window's text: only a program can put such a number here.
        showPrompt(tr("Prompt"),
                   QCoreApplication::translate("AdderSetWindows",
                                               "The sequence number must be 0 to 9999!"));
        return;
    }
    // The operator's last power command is what the wall ends in: it ends
    // a delayed power-on still under way before its own frames go out.
    BatchStop stop;
    if (qstrcmp(row->command, "on_off") == 0) {
        ++powerGeneration;
        stop = untilMoved(powerGeneration);
    }
    for (const CommandDispatch::Frame &frame : plan.frames)
        sendFrames(frame.command, frame.data, frame.perScreen, frame.target, frame.pause, stop);
}

// With the matrix linked, the splice half and the matrix half in the order
// the matrix wants, input 0 for a scene; false (nothing sent) otherwise.
// The link is chosen as the matrix half goes out: a pause before it serves
// events, and the link may have been opened or closed in it.
bool Vexilo_Windows::sendLinked(int input, const MatrixHalf &matrixHalf,
                                const LinkageSender::Half &spliceHalf, int pauseMs,
                                const BatchStop &stop)
{
    if (!ui->link_cb->isChecked())
        return false;
    const QString type = signalType;
    const MatrixLinkage record
        = windows.matrixSetWindow->getMatrixLinkage(type, matrixModel, input);
    auto sendMatrix = [&] {
        Communication *link = SignalTypeTable::matrixLinkFor(type);
        link->sendComList(matrixHalf(link, record), record.intervalTime, true, stop,
                          LinkageSender::routeOf(link, SignalTypeTable::portFor(type)));
    };
    LinkageSender::send(record.matrixFirst, sendMatrix, spliceHalf,
                        pauseMs < 0 ? record.responseTime : pauseMs, stop);
    return true;
}

void Vexilo_Windows::spliceOrMatrix()
{
    const QString command = commandCode(QStringLiteral("chan_Selec"));
    // empty outside the signal box
    const QString data = commandCode(signalKey(ui->signal_type_cb->currentIndex()));
    auto sendSplice = [&] { sendFrames(command, data, false, 0, 50); };
    auto switchInput = [](Communication *link, const MatrixLinkage &record) {
        return link->getMatrixSwitchInstruction(record);
    };
    auto sendSpliceAndShow = [&] {
        sendSplice();
        emit upDateTWContent();
    };
    if (!sendLinked(ui->matrix_type_cb->currentIndex() + 1, switchInput, sendSpliceAndShow)) {
        emit upDateTWContent();
        sendSplice();
    }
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
    auto preset = [&](Communication *link, const MatrixLinkage &record) {
        return link->getMatrixPlanInstruction(record, scene, recall);
    };
    if (!sendLinked(0, preset, sendScene))
        sendScene();
}

void Vexilo_Windows::sendPlanStep(const QString &d5, int index, const BatchStop &stop)
{
    const QString command = commandCode(QStringLiteral("plan_transfer"));
    auto sendScene = [&] { sendFrames(command, d5, false, 1, 0, stop); };
    auto preset = [&](Communication *link, const MatrixLinkage &record) {
        return link->getMatrixPlanInstruction(record, index, true);
    };
    // A fixed 100 ms between the scene and the matrix preset while browsing.
    if (!sendLinked(0, preset, sendScene, 100, stop))
        sendScene();
}

void Vexilo_Windows::updateTextEditContent(const QString &command, bool result, bool matrix)
{
    form.appendLog(command, result, matrix);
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
    // The reserved windows send only for their roles, and close when a
    // logout or another login takes the role away.
    windows.playSetWindow->setPermitted(admin);
    windows.remoteWindow->setPermitted(admin);
    windows.debugWindow->setPermitted(role == SuperAdminRole);
    windows.pictureWindow->setPermitted(admin);
}

void Vexilo_Windows::userLoginChange(int mode, const QString &type)
{
    userTypeText = StatusWords::accountType(type, isChinese);
    ui->usertype_lb->setText(tr("Permission : %1").arg(userTypeText));
    if (mode == AdminRole || mode == SuperAdminRole)
        ui->com_textedit->clear();
    // Each login replaces the rights of the one before.
    setRoleControls(mode >= AdminRole && mode <= PlainUserRole ? Role(mode) : NoRole);
}

void Vexilo_Windows::userLogoutChange()
{
    userTypeText = StatusWords::user(isChinese);
    ui->usertype_lb->setText(tr("Permission : %1").arg(userTypeText));
    setRoleControls(NoRole);
    // Browsing ends with the account that started it, as its Stop would:
    // the advanced page with the Stop buttons is gone with it.
    if (browsing.scenesRunning())
        stopThreads();
    if (browsing.matrixRunning())
        stopMatrixThreads();
    // The windows that send close with their role above; these two follow
    // the logout as well.
    windows.matrixSetWindow->close();
    windows.pictureWindow->close();
}

// ---------------------------------------------------------------------------
// Link opening, closing and status

void Vexilo_Windows::updateComShow()
{
    if (isComOpen)
        return;
    ui->show_comstatus->setText(windows.portSetWindow->getPortText() + portStateText);
}

void Vexilo_Windows::openSerial()
{
    const LinkSettings settings = windows.portSetWindow->getLinkSettings();
    const LinkController::OpenResult result = links.open(settings);
    if (!result.ok()) {
        const LinkController::Prompt prompt = LinkController::promptFor(result);
        showPrompt(prompt.title, prompt.text);
        return;
    }
    windows.pictureWindow->setResetEnabled(true);
    form.setLinkOpen(true);
    portStateText = StatusWords::portState(true, isChinese);
    ui->show_comstatus->setText(portStatusText());
}

void Vexilo_Windows::closeSerial()
{
    links.close();
    windows.pictureWindow->setResetEnabled(false);
    form.setLinkOpen(false);
    portStateText = StatusWords::portState(false, isChinese);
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
            setMatrixModel(windows.matrixSetWindow->getMatrixModel(signalType));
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

void Vexilo_Windows::sendMatrixCom(const QList<QString> &matrixComList, int type, int signal,
                                   int msec)
{
    browsing.sendMatrixStep(matrixComList, type, signal, msec);
}

// ---------------------------------------------------------------------------
// Settings group "MainSetting"

MainSettings::Values Vexilo_Windows::mainSettingValues() const
{
    MainSettings::Values values;
    values.chinese = isChinese;
    values.skin = skinIndex;
    values.username = titleText;
    values.userimage = logoPath;
    values.inputNames = inputNames;
    form.collect(values);
    return values;
}

void Vexilo_Windows::readMainSetting()
{
    const std::optional<MainSettings::Values> stored
        = MainSettings::read(mainSettingValues(), form.limits());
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
    form.apply(values, inputNames.forConsoleIndex(values.signalIndex));
    if (isChinese) {
        portStateText = StatusWords::portState(false, true);
        userTypeText = StatusWords::user(true);
        GlobalObject::installTranslators();
    }
    if (values.skin == SkinMenu::Blue || values.skin == SkinMenu::Black)
        applySkin(SkinMenu::Skin(values.skin));
}

void Vexilo_Windows::writeMainSetting()
{
    if (!MainSettings::write(mainSettingValues()))
        WindowFrame::promptUnsaved();
}
