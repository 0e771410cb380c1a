// The main window as the operator finds it: construction state, validators,
// selection, log lines, logins, the table menu, clock, language, its
// geometry and the order in which its windows are opened. What it keeps in
// config.ini is tst_mainwindowsettings.
#include "accounts/loginwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/mainwindowcase.h"
#include "support/tempconfig.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDesktopWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

// The slots drive `window` through the MainWindowCase helpers get, topLevel, need and part, and
// check shared values such as selectedScreens and matrixOutputs.
class TestMainWindow : public MainWindowCase
{
    Q_OBJECT

private slots:
    void constructionState();
    void validators_data();
    void validators();
    void selection_data();
    void selection();
    void logLines_data();
    void logLines();
    void logKeepsItsLastLines_data();
    void logKeepsItsLastLines();
    void logViewAcrossADrop_data();
    void logViewAcrossADrop();
    void loginRights();
    void tableMenuPerRole_data();
    void tableMenuPerRole();
    void clockFormat();
    void languageRoundTripKeepsValues();
    void sceneCombosHoldSixteen();
    void maximiseAndRestore();
    void applyButtonsKeepTheirWidth_data();
    void applyButtonsKeepTheirWidth();
    void toolStripKeepsItsHeight();
    void closeClosesOwnedWindows();
    void windowsOpenShownThenRaised_data();
    void windowsOpenShownThenRaised();

private:
    // Gives the first descendant of window with that object name, or null if there is none.
    QWidget *w(const char *name) { return window->findChild<QWidget *>(QLatin1String(name)); }
    void selectBlock(int top, int left, int bottom, int right);
    QStringList menuEntries();
};

// The selection is cleared first, so only this block stays selected. Its four bounds are inclusive
// cell indexes.
void TestMainWindow::selectBlock(int top, int left, int bottom, int right)
{
    auto *table = get<QTableWidget>("cent_tablewidget");
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

// Before any login or window show, the wall is 2 by 2 with its first row current, and only the
// top-left screen, "11", is selected.
void TestMainWindow::constructionState()
{
    auto *table = get<QTableWidget>("cent_tablewidget");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(selectedScreens, QStringList({ "11" }));
    QCOMPARE(window->size(), QSize(1044, 709));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window->property("CanMove").toBool());
    QVERIFY(window->testAttribute(Qt::WA_QuitOnClose));

    QStringList scenes;
    for (int i = 1; i <= 16; ++i)
        scenes << QStringLiteral("scene%1").arg(i);
    // All three scene combos hold the same sixteen default names, scene1 to scene16.
    for (const char *name : { "scene_cb", "bscene_cb", "sscene_cb" }) {
        auto *combo = get<QComboBox>(name);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, scenes);
    }
    // With the port closed and the plain-user permission shown, these controls start disabled, and
    // the only usable one is port_open_btn.
    for (const char *name :
         { "mat_set_btn", "play_set_btn", "control_btn", "save_btn", "port_close_btn", "on_btn",
           "off_btn", "beginplan_btn", "beginmatrix_btn", "matrix_type_cb", "set_sec", "fan_sp1" })
        QVERIFY2(!w(name)->isEnabled(), name);
    QVERIFY(get<QToolButton>("port_open_btn")->isEnabled());
    QVERIFY(!get<QToolButton>("port_open_btn")->icon().isNull());
    // isVisibleTo checks the label against window itself, so this holds even though the window was
    // never shown.
    QVERIFY(!get<QLabel>("linktitle_lb")->isVisibleTo(window));
    QCOMPARE(get<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(get<QLabel>("show_username")->text(), QStringLiteral("Tiled-wall software"));
    QCOMPARE(get<QLabel>("usertype_lb")->text(), QStringLiteral("Permission : User"));
    QVERIFY(get<QLabel>("show_comstatus")->text().endsWith("Closed"));
    QVERIFY(!get<QLabel>("time_label")->text().isEmpty());
}

// Range fields take exactly three digits. "01" is Intermediate, since a third digit may still
// follow, while a fourth digit or a letter is Invalid.
void TestMainWindow::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable, partial = QValidator::Intermediate,
              bad = QValidator::Invalid;
    QTest::newRow("range three digits") << "matrix_bin_le"
                                        << "001" << ok;
    QTest::newRow("range two digits unfinished") << "matrix_ein_le"
                                                 << "01" << partial;
    QTest::newRow("range fourth digit") << "matrix_bout_le"
                                        << "0011" << bad;
    QTest::newRow("range letter") << "matrix_eout_le"
                                  << "0a1" << bad;
    // Address fields take up to four digits, and the empty field is Acceptable. A sign, a fifth
    // digit and digits from other scripts are rejected, so only ASCII digits pass.
    QTest::newRow("address four digits") << "num_le1"
                                         << "9999" << ok;
    QTest::newRow("address empty") << "x_le1"
                                   << "" << ok;
    QTest::newRow("address fifth digit") << "y_le1"
                                         << "12345" << bad;
    QTest::newRow("address sign") << "num_le1"
                                  << "-1" << bad;
    QTest::newRow("address full-width digits")
        << "num_le1" << QString::fromUtf8("\xef\xbc\x90\xef\xbc\x97") << bad;
    QTest::newRow("address Arabic-Indic digits")
        << "x_le1" << QString::fromUtf8("\xd9\xa0\xd9\xa7") << bad;
}

void TestMainWindow::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, input);
    QFETCH(int, state);
    auto *edit = window->findChild<QLineEdit *>(field);
    QVERIFY(edit && edit->validator());
    // validate takes its text and position by reference and may change them, so both are passed as
    // local copies.
    int pos = 0;
    QCOMPARE(int(edit->validator()->validate(input, pos)), state);
}

// Screens are named by column then row, each as one 1-based hex digit. Column 12 of row 15 gives
// "CF"; in the 2 by 2 case, row 0 yields "11" then "21".
void TestMainWindow::selection_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QRect>("block"); // left, top, right, bottom as x, y, w, h
    QTest::addColumn<QStringList>("screens");
    QTest::newRow("2x2 top-left, row by row")
        << 2 << 2 << QRect(0, 0, 2, 2) << QStringList { "11", "21", "12", "22" };
    QTest::newRow("column 12 of row 15") << 15 << 15 << QRect(11, 14, 1, 1) << QStringList { "CF" };
    QTest::newRow("column 10 of row 12") << 15 << 15 << QRect(9, 11, 1, 1) << QStringList { "AC" };
    QTest::newRow("bottom-right of 15x15")
        << 15 << 15 << QRect(13, 14, 2, 1) << QStringList { "EF", "FF" };
    // A null QRect means no block is selected at all.
    QTest::newRow("nothing selected") << 2 << 2 << QRect() << QStringList();
}

void TestMainWindow::selection()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QRect, block);
    QFETCH(QStringList, screens);
    auto *table = get<QTableWidget>("cent_tablewidget");
    table->setRowCount(rows);
    table->setColumnCount(columns);
    // Selecting every cell and then clearing leaves an empty selection, so the "nothing selected"
    // row cannot pass on the "11" left from construction.
    table->setRangeSelected(QTableWidgetSelectionRange(0, 0, rows - 1, columns - 1), true);
    table->clearSelection();
    if (!block.isNull())
        selectBlock(block.top(), block.left(), block.top() + block.height() - 1,
                    block.left() + block.width() - 1);
    QCOMPARE(selectedScreens, screens);
    // Each selected screen adds exactly one matrix output.
    QCOMPARE(matrixOutputs.size(), screens.size());
}

// Frame commands are logged after '>' as comma-separated pairs of characters, with an odd last
// character left alone ("C61" gives ">C6,1"). Matrix commands are logged as sent plus a space.
void TestMainWindow::logLines_data()
{
    using Handed = Communication::Handed;
    QTest::addColumn<QString>("command");
    QTest::addColumn<Handed>("handed");
    QTest::addColumn<bool>("matrix");
    QTest::addColumn<QString>("line");
    QTest::newRow("frame written")
        << "C611222002BB" << Handed::Whole << false << ">C6,11,22,20,02,BB(OK)";
    QTest::newRow("frame not written")
        << "C611222002BB" << Handed::None << false << ">C6,11,22,20,02,BB";
    QTest::newRow("odd length") << "C61" << Handed::None << false << ">C6,1";
    // The outcome suffix follows the space on matrix lines but comes straight after the last pair
    // on frame lines. An empty frame still leaves ">(OK)".
    QTest::newRow("matrix written") << "*1V2." << Handed::Whole << true << "*1V2. (OK)";
    QTest::newRow("matrix not written") << "*1V2." << Handed::None << true << "*1V2. ";
    QTest::newRow("empty frame") << "" << Handed::Whole << false << ">(OK)";
    // The port took part, the rest is to follow.
    QTest::newRow("frame partly written") << "C611222002BB" << Handed::Part << false
                                          << ">C6,11,22,20,02,BB(partly written, the rest follows)";
    QTest::newRow("matrix partly written")
        << "*1V2." << Handed::Part << true << "*1V2. (partly written, the rest follows)";
}

void TestMainWindow::logLines()
{
    QFETCH(QString, command);
    QFETCH(Communication::Handed, handed);
    QFETCH(bool, matrix);
    QFETCH(QString, line);
    emit mainCom.sendComData(command, handed, matrix);
    // Reports of the matrix ports' own links leave no line.
    emit rgbMatrixCom.sendComData(command, handed, matrix);
    // Only the line from mainCom may appear, which proves the rgbMatrixCom report added nothing.
    QCOMPARE(get<QTextEdit>("com_textedit")->toPlainText(), line);
}

// A console left running for a week logs hundreds of thousands of
// commands: the log keeps at least the newest 10,000 lines, as a terminal
// keeps its scrollback. It drops the oldest 1,000 at once when it reaches
// 11,000, and keeps no undo history of what it was given.
void TestMainWindow::logKeepsItsLastLines_data()
{
    // A log login clear happens after clearedAfter reports (0 means never), and lines and first
    // give the lines kept and the number of the oldest. For 5,000 then 11,000 more, the clear
    // keeps reports 5,001 to 16,000, which is 11,000 lines, so the drop leaves 6,001 to 16,000.
    QTest::addColumn<int>("clearedAfter");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("first");
    QTest::newRow("10,999 reports: none dropped yet") << 0 << 10999 << 10999 << 1;
    QTest::newRow("11,000 reports: the oldest 1,000 dropped") << 0 << 11000 << 10000 << 1001;
    QTest::newRow("60,000 reports: the newest 10,000") << 0 << 60000 << 10000 << 50001;
    // Drops happen each time the log reaches 11,000 lines, here at reports 11,000, 12,000 and so
    // on up to 60,000. That leaves 50,001 to 60,000, and 500 more reports add lines without
    // reaching the next drop.
    QTest::newRow("60,500 reports: the newest 10,500, between drops")
        << 0 << 60500 << 10500 << 50001;
    QTest::newRow("a login's clear after 5,000, then 11,000 more")
        << 5000 << 16000 << 10000 << 6001;
}

void TestMainWindow::logKeepsItsLastLines()
{
    QFETCH(int, clearedAfter);
    QFETCH(int, reports);
    QFETCH(int, lines);
    QFETCH(int, first);
    auto *log = get<QTextEdit>("com_textedit");
    // Each report is a matrix command whose text is its number, so every line reads as the number
    // and a space, and lines can be counted by their text.
    for (int i = 1; i <= reports; ++i) {
        emit mainCom.sendComData(QString::number(i), Communication::Handed::None, true);
        if (i == clearedAfter)
            emit topLevel<LoginWindows>()->userLogin(0, QString::fromUtf8("管理员"));
    }
    const QStringList kept = log->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(kept.size(), lines);
    QCOMPARE(kept.first(), QString::number(first) + QLatin1Char(' '));
    QCOMPARE(kept.last(), QString::number(reports) + QLatin1Char(' '));
    // The log document keeps no undo history, so dropped lines are not held anywhere.
    QCOMPARE(log->document()->availableUndoSteps(), 0);
    QVERIFY(!log->document()->isUndoRedoEnabled());
}

// The three views a drop is checked against, one per data row. Q_DECLARE_METATYPE lets the enum be
// a QTest column.
enum class LogView { AtEnd, ScrolledUp, CaretOnOlderLine };
Q_DECLARE_METATYPE(LogView)

// The shown log across a drop of its oldest lines: an append leaves the
// view at the end while the caret is there, even with the view scrolled
// up; a caret put on an older line keeps the lines in view where they were.
void TestMainWindow::logViewAcrossADrop_data()
{
    QTest::addColumn<LogView>("view");
    QTest::newRow("at the end: the newest line in view") << LogView::AtEnd;
    QTest::newRow("scrolled up, caret at the end: back to the end") << LogView::ScrolledUp;
    QTest::newRow("caret on an older line: the same lines in view") << LogView::CaretOnOlderLine;
}

void TestMainWindow::logViewAcrossADrop()
{
    QFETCH(LogView, view);
    auto *log = get<QTextEdit>("com_textedit");
    auto report = [](int i) {
        emit mainCom.sendComData(QString::number(i), Communication::Handed::None, true);
    };
    // 10,990 lines, so the drop at 11,000 falls inside the twenty reports of the second loop,
    // 10,991 to 11,010.
    for (int i = 1; i <= 10990; ++i)
        report(i);
    // The log is on the second page of the stack, and it has to be shown for the scroll bar and
    // viewport to have real geometry.
    get<QStackedWidget>("stackedWidget")->setCurrentIndex(1);
    window->show();
    QCoreApplication::processEvents();
    QVERIFY(log->isVisible());
    QScrollBar *bar = log->verticalScrollBar();
    if (view == LogView::ScrolledUp) {
        // Scrolled halfway, with the caret left at the end of the log.
        bar->setValue(bar->maximum() / 2);
    } else if (view == LogView::CaretOnOlderLine) {
        QTextCursor caret(log->document()->findBlockByNumber(log->document()->blockCount() / 2));
        log->setTextCursor(caret);
        log->ensureCursorVisible();
    }
    QCoreApplication::processEvents();
    // The text of the top visible line identifies it, since each line holds its own report number.
    const QString topLine = log->cursorForPosition(QPoint(0, 0)).block().text();

    for (int i = 10991; i <= 11010; ++i) {
        report(i);
        QCoreApplication::processEvents();
        const QString newest = QString::number(i) + QLatin1Char(' ');
        const QPoint bottom(0, log->viewport()->height() - 1);
        if (view == LogView::CaretOnOlderLine) {
            // With the caret on an older line, the same line stays at the top before, during and
            // after the drop.
            QCOMPARE(log->cursorForPosition(QPoint(0, 0)).block().text(), topLine);
        } else {
            // Otherwise the view sticks to the end, with the bar at its maximum and the newest
            // report on the viewport's bottom row.
            QCOMPARE(bar->value(), bar->maximum());
            QCOMPARE(log->cursorForPosition(bottom).block().text(), newest);
        }
    }
}

// Logins switch both rights and pages: modes 0 and 1 are administrator logins, mode 2 is a plain
// user, and a logout takes back everything a login granted.
void TestMainWindow::loginRights()
{
    auto *login = topLevel<LoginWindows>();
    QVERIFY(login);
    auto *log = get<QTextEdit>("com_textedit");
    const QList<const char *> adminControls { "mat_set_btn", "play_set_btn", "control_btn",
                                              "save_btn" };

    // This line proves that the administrator login clears the log.
    log->append("earlier line");
    emit login->userLogin(0, QString::fromUtf8("管理员"));
    QCOMPARE(get<QLabel>("usertype_lb")->text(), QStringLiteral("Permission : Administrator"));
    QVERIFY(log->toPlainText().isEmpty());
    for (const char *name : adminControls)
        QVERIFY2(w(name)->isEnabled(), name);
    QCOMPARE(get<QStackedWidget>("stackedWidget")->currentIndex(), 0);

    // A plain-user login after an administrator login leaves no right behind.
    log->append("kept");
    emit login->userLogin(2, QString::fromUtf8("用户"));
    QCOMPARE(get<QLabel>("usertype_lb")->text(), QStringLiteral("Permission : User"));
    for (const char *name : adminControls)
        QVERIFY2(!w(name)->isEnabled(), name);
    // A plain-user login leaves the log as it was.
    QCOMPARE(log->toPlainText(), QStringLiteral("kept"));

    emit login->userLogin(1, QString::fromUtf8("管理员"));
    // A mode 1 login switches to the second page, while mode 0 stays on the first.
    QCOMPARE(get<QStackedWidget>("stackedWidget")->currentIndex(), 1);

    emit login->userLogout();
    QCOMPARE(get<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    for (const char *name : adminControls)
        QVERIFY2(!w(name)->isEnabled(), name);
    QCOMPARE(get<QLabel>("usertype_lb")->text(), QStringLiteral("Permission : User"));
}

// Submenus are listed by their title, and plain actions by their text.
QStringList TestMainWindow::menuEntries()
{
    QStringList entries;
    for (QAction *action : window->prepareTableMenu()->actions())
        entries << (action->menu() ? action->menu()->title() : action->text());
    return entries;
}

// Mode -1 means no login. The menu's last entry depends on the login mode.
void TestMainWindow::tableMenuPerRole_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("last");
    QTest::newRow("logged out: no update") << -1 << "Flip model";
    QTest::newRow("mode 0: no update") << 0 << "Flip model";
    QTest::newRow("mode 1: update") << 1 << "Update";
    QTest::newRow("mode 2: stitching mode") << 2 << "Stitching mode";
}

void TestMainWindow::tableMenuPerRole()
{
    QFETCH(int, mode);
    QFETCH(QString, last);
    window->show();
    if (mode >= 0)
        emit topLevel<LoginWindows>()->userLogin(mode, QStringLiteral("x"));
    const QStringList first = menuEntries();
    // The menu is built twice, so an entry added again on each build would make the second list
    // differ from the first.
    const QStringList second = menuEntries();
    // The first eight entries are the same for every login mode.
    QCOMPARE(first.mid(0, 8),
             QStringList({ "Still", "Image adjustment", "Local save", "Border effect",
                           "Signal pattern", "Special regulation", "Aging Mode", "Flip model" }));
    QCOMPARE(first.last(), last);
    QCOMPARE(second, first);
}

void TestMainWindow::clockFormat()
{
    // In English the clock shows date, time and the English weekday name.
    QRegularExpression english("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d "
                               "(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday)$");
    QVERIFY2(english.match(get<QLabel>("time_label")->text()).hasMatch(),
             qPrintable(get<QLabel>("time_label")->text()));
    get<QToolButton>("language_btn")->click();
    // Events are processed so the language change reaches the clock label before it is read again.
    QCoreApplication::processEvents();
    QRegularExpression chinese(
        QString::fromUtf8("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d 星期."));
    QVERIFY2(chinese.match(get<QLabel>("time_label")->text()).hasMatch(),
             qPrintable(get<QLabel>("time_label")->text()));
}

// Two clicks switch to Chinese and back. The button names the language it switches to next, and
// every chosen value must survive both changes.
void TestMainWindow::languageRoundTripKeepsValues()
{
    auto *signal = get<QComboBox>("signal_type_cb");
    signal->setCurrentIndex(3); // HDMI
    get<QComboBox>("matrix_type_cb")->setCurrentIndex(4);
    get<QComboBox>("scene_cb")->setCurrentIndex(5);
    get<QComboBox>("bscene_cb")->setCurrentIndex(2);
    get<QComboBox>("sscene_cb")->setCurrentIndex(7);
    get<QSpinBox>("fan_sp1")->setValue(10);
    get<QSpinBox>("fan_sp2")->setValue(200);
    get<QLineEdit>("matrix_bin_le")->setText("003");
    get<QLineEdit>("matrix_eout_le")->setText("009");

    for (int round = 0; round < 2; ++round) {
        get<QToolButton>("language_btn")->click();
        QCoreApplication::processEvents();
        QCOMPARE(get<QToolButton>("language_btn")->text(),
                 round == 0 ? QStringLiteral("English") : QStringLiteral("Chinese"));
        QCOMPARE(signal->currentIndex(), 3);
        QCOMPARE(get<QComboBox>("matrix_type_cb")->currentIndex(), 4);
        QCOMPARE(get<QComboBox>("scene_cb")->currentIndex(), 5);
        QCOMPARE(get<QComboBox>("bscene_cb")->currentIndex(), 2);
        QCOMPARE(get<QComboBox>("sscene_cb")->currentIndex(), 7);
        QCOMPARE(get<QSpinBox>("fan_sp1")->value(), 10);
        QCOMPARE(get<QSpinBox>("fan_sp2")->value(), 200);
        QCOMPARE(get<QLineEdit>("matrix_bin_le")->text(), QStringLiteral("003"));
        QCOMPARE(get<QLineEdit>("matrix_eout_le")->text(), QStringLiteral("009"));
    }
    QVERIFY(get<QLabel>("show_comstatus")->text().endsWith("Closed"));
    QCOMPARE(get<QLabel>("usertype_lb")->text(), QStringLiteral("Permission : User"));
}

// The scene combo is editable, but typing a name and pressing Return neither adds a seventeenth
// item nor replaces the first.
void TestMainWindow::sceneCombosHoldSixteen()
{
    window->show();
    auto *scene = get<QComboBox>("scene_cb");
    scene->setFocus();
    scene->lineEdit()->selectAll();
    QTest::keyClicks(scene->lineEdit(), "Evening");
    QTest::keyClick(scene->lineEdit(), Qt::Key_Return);
    QCOMPARE(scene->count(), 16);
    QCOMPARE(scene->itemText(0), QStringLiteral("scene1"));
}

void TestMainWindow::maximiseAndRestore()
{
    window->show();
    const QRect before = window->geometry();
    auto *max = get<QPushButton>("max_pbtn");
    // The window covers the desktop from its top-left corner (it keeps its
    // minimum size on a desktop smaller than that).
    const QRect desktop = QApplication::desktop()->geometry();
    max->click();
    QCOMPARE(window->geometry().topLeft(), desktop.topLeft());
    QCOMPARE(window->width(), qMax(desktop.width(), window->minimumWidth()));
    max->click();
    QCOMPARE(window->geometry(), before);
    // A double-click on the title does the same.
    QTest::mouseDClick(get<QLabel>("label_title"), Qt::LeftButton);
    QCOMPARE(window->geometry().topLeft(), desktop.topLeft());
    QTest::mouseDClick(get<QLabel>("label_title"), Qt::LeftButton);
    QCOMPARE(window->geometry(), before);
}

void TestMainWindow::applyButtonsKeepTheirWidth_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::newRow("fan") << "bottab_1"
                         << "fan_apply";
    QTest::newRow("TI") << "bottab_2"
                        << "ti_apply";
    QTest::newRow("group") << "bottab_2"
                           << "group_apply";
    QTest::newRow("bit depth") << "bottab_2"
                               << "ad_apply";
}

// On a full-HD desktop the lower pages grow with the window; their Apply
// buttons stay buttons, never a bar across the page.
void TestMainWindow::applyButtonsKeepTheirWidth()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    get<QStackedWidget>("stackedWidget")->setCurrentIndex(1);
    auto *tabs = get<QTabWidget>("botton_tabwidget");
    tabs->setCurrentWidget(get<QWidget>(qPrintable(page)));
    window->show();
    // The test waits for the window to be exposed, so the layout has given the button its width
    // before that width is read.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *apply = get<QPushButton>(qPrintable(button));
    QTRY_VERIFY(apply->isVisible());
    const int normal = apply->width();
    window->resize(1920, 1080);
    QTRY_COMPARE(window->size(), QSize(1920, 1080));
    QCoreApplication::processEvents();
    QCOMPARE(apply->width(), normal);
}

// The tool buttons stand in one row of fixed height: a maximised window
// gives its extra height to the wall, not to empty space under the buttons.
void TestMainWindow::toolStripKeepsItsHeight()
{
    auto *tools = get<QTabWidget>("tabWidget");
    auto *wall = get<QTableWidget>("cent_tablewidget");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    const int normal = tools->height();
    const int wallNormal = wall->height();
    window->resize(1920, 1080);
    QTRY_COMPARE(window->size(), QSize(1920, 1080));
    QCoreApplication::processEvents();
    QCOMPARE(tools->height(), normal);
    // All 371 extra pixels (1080 minus 709) go to the wall table.
    QCOMPARE(wall->height() - wallNormal, 1080 - 709);
}

// Closing the main window hides the windows it owns and writes config.ini, where Row holds the
// wall's two rows from construction.
void TestMainWindow::closeClosesOwnedWindows()
{
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    QVERIFY(matrix);
    window->show();
    matrix->show();
    window->close();
    QVERIFY(!matrix->isVisible());
    QVERIFY(fileExists(config->iniPath()));
    QSettings settings(config->iniPath(), QSettings::IniFormat);
    QCOMPARE(settings.value("MainSetting/Row").toInt(), 2);
}

namespace {

// The show and raise events of the console's top-level windows, in order:
// "LoginWindows show", "LoginWindows raise".
class OpeningEvents : public QObject
{
public:
    // The filter is installed on the application, so it sees every object's events. Its lifetime
    // sets the span over which events are recorded.
    OpeningEvents() { qApp->installEventFilter(this); }
    ~OpeningEvents() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A ZOrderChange on a window is recorded as "raise"; events of non-window widgets are
        // ignored.
        if ((type == QEvent::Show || type == QEvent::ZOrderChange) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            seen << QStringLiteral("%1 %2").arg(QLatin1String(watched->metaObject()->className()),
                                                type == QEvent::Show ? "show" : "raise");
            // opened keeps the first window shown after the filter was installed.
            if (type == QEvent::Show && !opened)
                opened = static_cast<QWidget *>(watched);
        }
        // Returning false lets every event through, so the filter only watches.
        return false;
    }

    QStringList seen;
    QWidget *opened = nullptr;
};

} // namespace

void TestMainWindow::windowsOpenShownThenRaised_data()
{
    // The window the opener is in (empty: the main window), a button or
    // table-menu entry by name, the window it opens.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    // Each row names the test case, the host window's class, the opener's object name and the
    // class of the window expected to open.
    auto row = [](const char *name, const char *host, const char *opener, const char *window) {
        QTest::newRow(name) << host << opener << window;
    };
    row("Port Setting", "", "port_set_btn", "PortSettingWindows");
    row("Splice Setting", "", "spl_set_btn", "JoinSettingWindows");
    row("Matrix Setting", "", "mat_set_btn", "MatrixConfigurationWindows");
    row("About", "", "about_btn", "AboutDialog");
    row("Administrator", "", "admin_btn", "LoginWindows");
    row("media player", "", "play_set_btn", "PlaySetWindows");
    row("timing", "", "timi_btn", "TimingSetWindows");
    row("subtitles", "", "font_set_btn", "FontSetWindows");
    row("remote", "", "control_btn", "RemoteControlWindows");
    row("addresses", "", "addr_set_btn", "AdderSetWindows");
    row("debug", "", "manual_debug_btn", "DebugWindows");
    row("scene rename", "", "name_btn", "ChangeNameWindows");
    row("irregular geometry", "", "special_regulation_action", "AlienAdjustWindows");
    row("edge blending", "", "border_effect_action", "EdgeMeltingWindows");
    row("picture", "", "image_adjust_action", "PictureControlWindows");
    row("caption", "FontSetWindows", "addfont_btn", "RollCaptionWindows");
    row("password change", "LoginWindows", "changepwd_btn", "ModifyPwdWindows");
}

// Raised while hidden, a window can be placed by the window manager with
// its frame still at the screen's corner; shown first, it cannot.
void TestMainWindow::windowsOpenShownThenRaised()
{
    QFETCH(QString, host);
    QFETCH(QString, opener);
    QFETCH(QString, window);
    this->window->show();
    QVERIFY(QTest::qWaitForWindowActive(this->window));
    QWidget *in = this->window;
    // The host is found by class name. An empty host matches no class, so the main window stays
    // the host.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (QLatin1String(top->metaObject()->className()) == host)
            in = top;
    }
    // The administrator with the advanced page may open every window.
    auto *login = topLevel<LoginWindows>();
    // The login goes through the login window's own form, so the advanced page and all
    // administrator controls are enabled.
    need<QLineEdit>(login, "password_ld")->setText(QStringLiteral("60918"));
    need<QPushButton>(login, "login_btn")->click();
    // Where the host has a text field, it gets text before the opener is pressed.
    if (auto *text = part<QTextEdit>(in, "fonttext_te"))
        text->setPlainText(QStringLiteral("Welcome"));

    // Recording starts after the login, so the login window's own show and raise are not counted.
    OpeningEvents events;
    // Openers are either buttons or table-menu actions found inside the host.
    if (auto *button = part<QAbstractButton>(in, qPrintable(opener)))
        button->click();
    else
        need<QAction>(in, qPrintable(opener))->trigger();
    QVERIFY(events.opened);
    QCOMPARE(QLatin1String(events.opened->metaObject()->className()), window);
    // The first two recorded events must be the opened window's show followed by its raise, never
    // a raise first.
    QCOMPARE(events.seen.mid(0, 2).join(QLatin1String(", ")),
             QString(window + " show, " + window + " raise"));
    QVERIFY(QTest::qWaitForWindowActive(events.opened));
    // The window is closed so it does not linger into the next row.
    events.opened->close();
}

// A full QApplication is needed because the tests build and show widgets.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
