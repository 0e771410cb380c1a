// The wall settings window: the size it sends, the title and logo it sets
// before the signal, what it refuses, and the logo import.
#include "config/joinsettingwindows.h"
#include "console/appinit.h"
#include "frame/globals.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A missing widget aborts the whole run with its object name rather than crashing later on a null
// pointer.
template<typename T>
T *child(QWidget *window, const char *objectName)
{
    T *widget = window->findChild<T *>(QLatin1String(objectName));
    if (!widget)
        qFatal("no %s in %s", objectName, qPrintable(window->objectName()));
    return widget;
}

// The colour in the middle of the preview, or "none" without a picture.
QString previewColour(QWidget *window)
{
    // The pixmap is taken by value; a label with no picture gives a null pixmap.
    const QPixmap pixmap = child<QLabel>(window, "show_image")->pixmap(Qt::ReturnByValue);
    if (pixmap.isNull())
        return QStringLiteral("none");
    const QImage image = pixmap.toImage();
    // The centre pixel of a 40 x 30 picture is (20, 15); name() gives "#rrggbb", such as "#ff0000"
    // for red.
    return image.pixelColor(image.width() / 2, image.height() / 2).name();
}

} // namespace

// The cases share the globals titleText and logoPath and a static file picker; init keeps the
// globals and cleanup puts them back and resets the picker, so no case sees what another left.
class TestWallSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void confirm_data();
    void confirm();
    void importedLogo();
    void cancelledImportKeepsTheLogo();
    void unconfirmedImportIsForgotten();
    void unloadableFileStillApplies();
    void closeSendsNothing();

private:
    QString picture(const char *name, const QColor &colour);

    // Lives as long as the test object, so pictures made by earlier cases stay in it; picture()
    // overwrites a file of the same name.
    QTemporaryDir pictures;
    QString keptTitle;
    QString keptLogo;
    // Filled only by the picker that importedLogo installs.
    QString askedCaption;
    QString askedDirectory;
    QString askedFilter;
};

void TestWallSettings::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestWallSettings::init()
{
    keptTitle = titleText;
    keptLogo = logoPath;
}

void TestWallSettings::cleanup()
{
    titleText = keptTitle;
    logoPath = keptLogo;
    // The pickers capture a finished case's locals by reference, so leaving one installed would
    // let a later import read dead variables.
    JoinSettingWindows::setFilePicker({});
}

QString TestWallSettings::picture(const char *name, const QColor &colour)
{
    // One colour fills the whole picture, so the centre pixel that previewColour reads has that
    // colour.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = pictures.filePath(QLatin1String(name));
    image.save(path);
    return path;
}

void TestWallSettings::confirm_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("typedRows"); // typed into the row list when not null
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("sent"); // rows, columns; empty: refused

    QTest::newRow("4 by 15") << 4 << 15 << QString() << "Control room" << QStringList { "4", "15" };
    QTest::newRow("1 by 1, empty title") << 1 << 1 << QString() << "" << QStringList { "1", "1" };
    QTest::newRow("typed 12 rows") << 3 << 3 << "12"
                                   << "Wall" << QStringList { "12", "3" };
    // The row list does not take the 6 of "16", so only 1 remains and is sent.
    QTest::newRow("typing 16 stops at 1") << 3 << 3 << "16"
                                          << "Wall" << QStringList { "1", "3" };
    // The leading 0 is refused and the 7 kept, so 7 rows are sent.
    QTest::newRow("typing 0 is refused") << 3 << 3 << "07"
                                         << "Wall" << QStringList { "7", "3" };
    QTest::newRow("0 rows: OK refused") << 0 << 3 << QString() << "Wall" << QStringList();
    QTest::newRow("16 columns: OK refused") << 3 << 16 << QString() << "Wall" << QStringList();
    // An empty string, unlike a null one, clears the row list without typing anything, and OK is
    // refused.
    QTest::newRow("rows cleared: OK refused") << 3 << 3 << ""
                                              << "Wall" << QStringList();
}

void TestWallSettings::confirm()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, typedRows);
    QFETCH(QString, title);
    QFETCH(QStringList, sent);

    JoinSettingWindows window;
    QStringList received;
    QString titleWhenSent;
    QString logoWhenSent;
    // Reads the globals at the moment of emission, so the case can tell that the title and logo
    // were set before the signal rather than after it.
    connect(&window, &JoinSettingWindows::senddata, this, [&](const QHash<QString, QString> &data) {
        received << QString::number(data.size()) << data.value("joinrow")
                 << data.value("joincolumn");
        titleWhenSent = titleText;
        logoWhenSent = logoPath;
    });
    window.setUserName(title);
    window.setWallSize(rows, columns);
    window.show();
    // A null string means nothing is typed; an empty one only clears the box.
    if (!typedRows.isNull()) {
        QLineEdit *edit = child<QComboBox>(&window, "join_row_cb")->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, typedRows);
    }
    PromptCloser prompts;
    child<QPushButton>(&window, "confirm_btn")->click();

    // A refusal emits nothing, shows one prompt, leaves the title global as it was and keeps the
    // window open.
    if (sent.isEmpty()) {
        QCOMPARE(received, QStringList());
        QCOMPARE(prompts.texts, QStringList({ "Rows and columns must be 1 to 15!" }));
        QCOMPARE(prompts.titles, QStringList({ "Prompt" }));
        QCOMPARE(titleText, keptTitle);
        QVERIFY(window.isVisible());
        return;
    }
    // "2" is the size of the hash: only the row and column keys are sent.
    QCOMPARE(received, QStringList({ "2", sent.at(0), sent.at(1) }));
    QCOMPARE(titleWhenSent, title); // set before the signal
    QCOMPARE(logoWhenSent, keptLogo); // no import: the logo in use stays
    QCOMPARE(titleText, title);
    QCOMPARE(prompts.texts, QStringList());
    QVERIFY(window.isHidden());
}

void TestWallSettings::importedLogo()
{
    const QString red = picture("red.png", Qt::red);
    JoinSettingWindows::setFilePicker([&](QWidget *parent, const QString &caption,
                                          const QString &directory, const QString &filter) {
        // The caption is recorded only when the dialog is given a parent, so a parentless call
        // leaves askedCaption empty and fails the comparison below.
        if (parent)
            askedCaption = caption;
        askedDirectory = directory;
        askedFilter = filter;
        return red;
    });
    JoinSettingWindows window;
    QString logoWhenSent;
    connect(&window, &JoinSettingWindows::senddata, this, [&] { logoWhenSent = logoPath; });
    window.show();
    child<QPushButton>(&window, "pic_import_btn")->click();
    QCOMPARE(QStringList({ askedCaption, askedDirectory, askedFilter }),
             QStringList({ "Open", "/", "Image Files(*.png *.jpg *.bmp)" }));
    QCOMPARE(previewColour(&window), QStringLiteral("#ff0000"));
    // The import changes only the preview until OK is pressed.
    QCOMPARE(logoPath, keptLogo); // nothing applies before OK
    child<QPushButton>(&window, "confirm_btn")->click();
    QCOMPARE(logoWhenSent, red);
    QCOMPARE(logoPath, red);

    // Opened again, the preview shows the logo now in use.
    window.show();
    QCOMPARE(previewColour(&window), QStringLiteral("#ff0000"));
}

void TestWallSettings::cancelledImportKeepsTheLogo()
{
    logoPath = picture("blue.png", Qt::blue);
    const QString red = picture("red.png", Qt::red);
    QString answer = red;
    JoinSettingWindows::setFilePicker(
        [&](QWidget *, const QString &, const QString &, const QString &) { return answer; });
    JoinSettingWindows window;
    window.show();
    QCOMPARE(previewColour(&window), QStringLiteral("#0000ff"));
    child<QPushButton>(&window, "pic_import_btn")->click();
    QCOMPARE(previewColour(&window), QStringLiteral("#ff0000"));
    // The picker returning an empty path acts as a cancel: the preview goes back to the logo in
    // use, not to the red picture picked before.
    answer.clear(); // the operator cancels the second import
    child<QPushButton>(&window, "pic_import_btn")->click();
    QCOMPARE(previewColour(&window), QStringLiteral("#0000ff"));
    child<QPushButton>(&window, "confirm_btn")->click();
    QCOMPARE(logoPath, pictures.filePath("blue.png"));
}

void TestWallSettings::unconfirmedImportIsForgotten()
{
    logoPath = picture("blue.png", Qt::blue);
    const QString red = picture("red.png", Qt::red);
    JoinSettingWindows::setFilePicker(
        [&](QWidget *, const QString &, const QString &, const QString &) { return red; });
    JoinSettingWindows window;
    window.show();
    child<QPushButton>(&window, "pic_import_btn")->click();
    // Closing without OK drops the pending import, so reopening shows the logo in use again and OK
    // keeps it.
    child<QPushButton>(&window, "close_btn")->click();
    QVERIFY(window.isHidden());
    QCOMPARE(logoPath, pictures.filePath("blue.png"));
    window.show();
    QCOMPARE(previewColour(&window), QStringLiteral("#0000ff"));
    child<QPushButton>(&window, "confirm_btn")->click();
    QCOMPARE(logoPath, pictures.filePath("blue.png"));
}

void TestWallSettings::unloadableFileStillApplies()
{
    const QString broken = pictures.filePath("broken.png");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Bytes that are not an image: the preview stays empty, yet OK still stores the path.
    file.write("not a picture");
    file.close();
    JoinSettingWindows::setFilePicker(
        [&](QWidget *, const QString &, const QString &, const QString &) { return broken; });
    JoinSettingWindows window;
    window.show();
    child<QPushButton>(&window, "pic_import_btn")->click();
    QCOMPARE(previewColour(&window), QStringLiteral("none"));
    child<QPushButton>(&window, "confirm_btn")->click();
    QCOMPARE(logoPath, broken);
}

void TestWallSettings::closeSendsNothing()
{
    JoinSettingWindows window;
    int emissions = 0;
    connect(&window, &JoinSettingWindows::senddata, this, [&] { ++emissions; });
    window.setUserName("Changed");
    window.show();
    // Close emits nothing and leaves the title global unchanged, though the title was edited
    // before it.
    child<QPushButton>(&window, "close_pbtn")->click();
    QVERIFY(window.isHidden());
    QCOMPARE(emissions, 0);
    QCOMPARE(titleText, keptTitle);
}

QTEST_MAIN(TestWallSettings)
#include "tst_wallsettings.moc"
