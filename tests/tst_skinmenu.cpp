// The skin menu: the skin in use is the checked entry, whichever way it was
// chosen, the menu opens below its button, and a switch leaves no pixmaps
// of the skin before in QPixmapCache.

// QPixmapCache::totalUsed, which Qt's own tests read, is declared only
// with this; the library exports it.
#define Q_TEST_QPIXMAPCACHE

#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/globalobject.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/tempconfig.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class TestSkinMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void marksTheSkinInUse_data();
    void marksTheSkinInUse();
    void opensBelowItsButton();
    void switchesKeepOneSkinsPixmaps();
};

void TestSkinMenu::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestSkinMenu::marksTheSkinInUse_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("checked");
    QTest::newRow("fresh start") << QByteArray() << QStringList() << "blue_action";
    QTest::newRow("stored black") << QByteArray("[MainSetting]\nSkin=1\n") << QStringList()
                                  << "black_action";
    QTest::newRow("stored black, then blue")
        << QByteArray("[MainSetting]\nSkin=1\n") << QStringList { "blue_action" } << "blue_action";
    QTest::newRow("black, black again")
        << QByteArray() << QStringList { "black_action", "black_action" } << "black_action";
    QTest::newRow("black, then blue")
        << QByteArray() << QStringList { "black_action", "blue_action" } << "blue_action";
}

void TestSkinMenu::marksTheSkinInUse()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, choices);
    QFETCH(QString, checked);
    TempConfig config;
    if (!ini.isEmpty()) {
        QFile file(config.iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    Vexilo_Windows window;
    auto *blue = window.findChild<QAction *>("blue_action");
    auto *black = window.findChild<QAction *>("black_action");
    QVERIFY(blue && black);
    QVERIFY(blue->isCheckable() && black->isCheckable());
    QVERIFY(blue->actionGroup() && blue->actionGroup() == black->actionGroup());
    QVERIFY(blue->actionGroup()->isExclusive());
    for (const QString &choice : qAsConst(choices))
        window.findChild<QAction *>(choice)->trigger();
    QCOMPARE(blue->isChecked(), checked == QLatin1String("blue_action"));
    QCOMPARE(black->isChecked(), checked == QLatin1String("black_action"));
}

void TestSkinMenu::opensBelowItsButton()
{
    TempConfig config;
    Vexilo_Windows window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = part<QToolButton>(&window, "skin_btn");
    QVERIFY(button);
    button->setFocus();
    QPoint opened;
    bool seen = false;
    // The menu runs its own loop: look at it and close it from inside.
    QTimer::singleShot(0, [&] {
        QMenu *menu = button->menu();
        seen = menu->isVisible();
        opened = menu->geometry().topLeft();
        menu->close();
    });
    button->showMenu();
    QVERIFY(seen);
    const QPoint buttonBottomLeft = button->mapToGlobal(QPoint(0, button->height()));
    QCOMPARE(opened, buttonBottomLeft);
}

// QIcon caches each pixmap it draws under a key that holds the application
// palette's, which each skin sets anew: the icons drawn after a switch are
// a new set, and the sets before are never drawn again. After ten more
// round trips the cache holds what it held after the first switch. Two
// buttons stand for the console's: one icon drawn as it is, one drawn
// disabled (a pixmap the style makes), each 256 x 256, 256 KB.
void TestSkinMenu::switchesKeepOneSkinsPixmaps()
{
    QPixmap square(256, 256);
    square.fill(Qt::darkCyan);
    QPushButton enabled { QIcon(square), QString() };
    QPushButton disabled { QIcon(square), QString() };
    disabled.setEnabled(false);
    for (QPushButton *button : { &enabled, &disabled }) {
        button->setIconSize(square.size());
        button->resize(300, 300);
    }
    const auto switchTo = [&](const char *skin) {
        GlobalObject::loadStyleSheet(QStringLiteral(":/qss/staticfile/qss/%1.css").arg(skin));
        enabled.grab(); // draws its icon under the new palette
        disabled.grab();
    };
    // totalUsed is in MB, rounded up (Qt 5 divides the cost, which it
    // counts in KB, by 1024): a set of 512 KB is 1, and twenty-one sets
    // would fill the cache's 10 MB.
    switchTo("black");
    const int afterOne = QPixmapCache::totalUsed();
    QCOMPARE(afterOne, 1);
    for (int round = 0; round < 10; ++round) {
        switchTo("blue");
        switchTo("black");
    }
    const int afterTwentyOne = QPixmapCache::totalUsed();
    QCOMPARE(afterTwentyOne, afterOne);
}

QTEST_MAIN(TestSkinMenu)
#include "tst_skinmenu.moc"
