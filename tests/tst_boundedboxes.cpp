// The boxes whose text config.ini keeps take no more than it keeps: a paste
// far beyond the bound is cut where it enters, and what the console shows
// after a restart is what it showed before.
#include "adjust/alienadjustwindows.h"
#include "config/joinsettingwindows.h"
#include "features/changenamewindows.h"
#include "frame/windowframe.h"
#include "support/consolefixture.h"
#include "support/mainwindowcase.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Where the box is: the rename window of a scene or of a matrix input,
// Splice Setting's "User name", or a box of the irregular geometry window.
enum class Box { SceneName, InputName, UserName, Geometry };

template<typename T>
T *shownWindow()
{
    for (int skip = 0; T *window = topLevel<T>(skip); ++skip) {
        if (window->isVisible())
            return window;
    }
    qFatal("no %s shown", T::staticMetaObject.className());
    return nullptr;
}

void paste(QLineEdit *box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

Q_DECLARE_METATYPE(Box)

class TstBoundedBoxes : public MainWindowCase
{
    Q_OBJECT

private slots:
    void pasteIsCutAndSurvivesRestart_data();
    void pasteIsCutAndSurvivesRestart();
    void longTitleWrapsInItsLabel();

private:
    QWidget *openGeometry();
    QString shown(Box box, const QString &name);
};

QWidget *TstBoundedBoxes::openGeometry()
{
    need<QAction>(window, "special_regulation_action")->trigger();
    return shownWindow<AlienAdjustWindows>();
}

// What the console shows of the box's text once it is applied: the scene's
// or input's name in its list, the title in the main window, the geometry
// box itself.
QString TstBoundedBoxes::shown(Box box, const QString &name)
{
    switch (box) {
    case Box::SceneName: {
        auto *scenes = get<QComboBox>("scene_cb");
        return scenes->itemText(scenes->currentIndex());
    }
    case Box::InputName: {
        auto *inputs = get<QComboBox>("matrix_type_cb");
        return inputs->itemText(inputs->currentIndex());
    }
    case Box::UserName:
        return get<QLabel>("show_username")->text();
    case Box::Geometry: {
        QWidget *geometry = openGeometry();
        const QString text = need<QLineEdit>(geometry, qPrintable(name))->text();
        geometry->close();
        return text;
    }
    }
    return QString();
}

void TstBoundedBoxes::pasteIsCutAndSurvivesRestart_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("name"); // of the line edit
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("taken");

    const int name = WindowFrame::NameLength;
    const int number = WindowFrame::NumberLength;
    const QString longName(name + 1000, 'n');
    QTest::newRow("scene name") << Box::SceneName << "chname_le" << longName << longName.left(name);
    QTest::newRow("matrix input name")
        << Box::InputName << "chname_le" << longName << longName.left(name);
    QTest::newRow("Splice Setting user name")
        << Box::UserName << "username_lb" << longName << longName.left(name);
    // One letter, then pairs: the bound falls inside a pair, which is left out.
    QString pairs = QStringLiteral("a");
    while (pairs.size() < name + 1000)
        pairs += QString::fromUtf8("\U0001F600");
    QTest::newRow("scene name ending in a pair cut by the bound")
        << Box::SceneName << "chname_le" << pairs << pairs.left(name - 1);
    QTest::newRow("user name ending in a pair cut by the bound")
        << Box::UserName << "username_lb" << pairs << pairs.left(name - 1);
    QTest::newRow("geometry input ending in a pair cut by the bound")
        << Box::Geometry << "RW" << pairs << pairs.left(number - 1);
    const QString longNumber(number + 1000, '1');
    for (const char *input : { "RW", "RH", "PL", "PH", "OPL", "OPH", "IL", "IH" })
        QTest::newRow(qPrintable(QStringLiteral("geometry input %1").arg(input)))
            << Box::Geometry << input << longNumber << longNumber.left(number);
    // Their validator takes four digits: a longer paste is not taken.
    for (const char *result : { "had_le", "hsize_le", "vad_le", "vsize_ld" })
        QTest::newRow(qPrintable(QStringLiteral("geometry result %1").arg(result)))
            << Box::Geometry << result << longNumber << QString();
}

void TstBoundedBoxes::pasteIsCutAndSurvivesRestart()
{
    QFETCH(Box, box);
    QFETCH(QString, name);
    QFETCH(QString, pasted);
    QFETCH(QString, taken);

    switch (box) {
    case Box::SceneName:
    case Box::InputName: {
        if (box == Box::SceneName) {
            get<QPushButton>("name_btn")->click();
        } else {
            get<QCheckBox>("link_cb")->setChecked(true); // the input list is enabled
            QTest::mouseDClick(get<QComboBox>("matrix_type_cb")->lineEdit(), Qt::LeftButton);
        }
        auto *rename = shownWindow<ChangeNameWindows>();
        paste(need<QLineEdit>(rename, qPrintable(name)), pasted);
        need<QPushButton>(rename, "modify_btn")->click();
        break;
    }
    case Box::UserName: {
        get<QToolButton>("spl_set_btn")->click();
        auto *splice = shownWindow<JoinSettingWindows>();
        paste(need<QLineEdit>(splice, qPrintable(name)), pasted);
        need<QPushButton>(splice, "confirm_btn")->click();
        break;
    }
    case Box::Geometry: {
        QWidget *geometry = openGeometry();
        need<QCheckBox>(geometry, "startadjust_cb")->setChecked(true); // the boxes are enabled
        paste(need<QLineEdit>(geometry, qPrintable(name)), pasted);
        geometry->close(); // writes AlienSetting
        break;
    }
    }
    const QString before = shown(box, name);
    QCOMPARE(before.size(), taken.size());
    QCOMPARE(before, taken);

    // Another start over the same config.ini.
    window->close();
    delete window;
    window = new Vexilo_Windows;
    QCOMPARE(shown(box, name), before);
}

// A title of NameLength characters, with the breaks a title has, fits the
// main window's title label on more than one line rather than being cut
// off at its sides.
void TstBoundedBoxes::longTitleWrapsInItsLabel()
{
    const QString title
        = QStringLiteral("NORTHERN HALL VIDEO WALL MAIN STAGE WEST WING ROWS A TO F WWWWWW");
    QCOMPARE(title.size(), WindowFrame::NameLength);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    get<QToolButton>("spl_set_btn")->click();
    auto *splice = shownWindow<JoinSettingWindows>();
    need<QLineEdit>(splice, "username_lb")->setText(title);
    need<QPushButton>(splice, "confirm_btn")->click();

    auto *label = get<QLabel>("show_username");
    QCOMPARE(label->text(), title);
    const QRect room = label->contentsRect();
    const int flags = Qt::AlignCenter | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect drawn = QFontMetrics(label->font()).boundingRect(room, flags, title);
    QVERIFY2(room.contains(drawn),
             qPrintable(QStringLiteral("the title takes %1 x %2 in a label of %3 x %4")
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(room.width())
                            .arg(room.height())));
}

QTEST_MAIN(TstBoundedBoxes)
#include "tst_boundedboxes.moc"
