// The embedded resources: every path the windows use exists and loads, the
// skins carry their palette colour where the loader reads it, and the three
// catalogues translate in the order the console installs them.

#include "console/resources.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void images_data();
    void images();
    void jpegSupport();
    void styleSheets_data();
    void styleSheets();
    void blackSkinOwnImages();
    void blackSkinImagesGrey_data();
    void blackSkinImagesGrey();
    void catalogues_data();
    void catalogues();
    void qtCatalogueAlone_data();
    void qtCatalogueAlone();
    void widgetsCatalogue_data();
    void widgetsCatalogue();
    void widgetsWinOverQt_data();
    void widgetsWinOverQt();
};

namespace {

const char *const kQtCatalogue = ":/translate/staticfile/qm/qt_zh_CN.qm";
const char *const kAppCatalogue = ":/translate/staticfile/qm/Translate_CN.qm";
const char *const kWidgetsCatalogue = ":/translate/staticfile/qm/widgets.qm";

const char *const kToolbarIcons[] = {
    "连接串口.png", "断开串口.png", "通讯配置.png", "拼接配置.png", "矩阵配置.png",
    "管理员.png",   "版本信息.png", "播放设置.png", "地址设置.png", "定时设置.png",
    "字幕设置.png", "虚拟遥控.png", "语言.png",     "皮肤.png",
};

const char *const kSheetImages[] = {
    "rgb.png",
    "minus-blue.png",
    "minus-blue1.png",
    "plus-blue.png",
    "plus-blue1.png",
    "sliderImage.png",
    "downarrow.png",
    "title_16.png",
    "minus-black.png",
    "minus-black1.png",
    "plus-black.png",
    "plus-black1.png",
    "sliderImage-black.png",
    "downarrow-black.png",
};

const char *const kBlueSheet = ":/qss/staticfile/qss/blue.css";
const char *const kBlackSheet = ":/qss/staticfile/qss/black.css";

// The title icon is the program's mark, like the logo and the toolbar
// icons: it keeps its colours in every skin.
const char *const kSkinlessImage = ":/images/staticfile/images/title_16.png";

QString imagePath(const char *name)
{
    return QStringLiteral(":/images/staticfile/images/") + QString::fromUtf8(name);
}

// The pictures a style sheet names with url(), in order of first mention.
QStringList sheetImages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString sheet = QString::fromLatin1(file.readAll());
    const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    QStringList images;
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const QString image = it.next().captured(1);
        if (!images.contains(image))
            images << image;
    }
    return images;
}

// The seven entries of the text-edit context menu.
void addContextMenuRows()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("copy") << "&Copy" << QStringLiteral("复制");
    QTest::newRow("paste") << "&Paste" << QStringLiteral("粘贴");
    QTest::newRow("redo") << "&Redo" << QStringLiteral("恢复");
    QTest::newRow("undo") << "&Undo" << QStringLiteral("撤消");
    QTest::newRow("cut") << "Cu&t" << QStringLiteral("剪切");
    QTest::newRow("delete") << "Delete" << QStringLiteral("删除");
    QTest::newRow("select all") << "Select All" << QStringLiteral("选择全部");
}

} // namespace

void TestResources::initTestCase()
{
    initResources();
    initResources(); // a second call must be harmless
}

void TestResources::images_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("minimumSide");

    // Toolbar icons are shown at 70 by 70 and must not be scaled up.
    for (const char *name : kToolbarIcons)
        QTest::newRow(name) << imagePath(name) << QByteArray("png") << 70;
    for (const char *name : kSheetImages)
        QTest::newRow(name) << imagePath(name) << QByteArray("png") << 8;
    QTest::newRow("logo.jpg") << imagePath("logo.jpg") << QByteArray("jpeg") << 100;
}

void TestResources::images()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(int, minimumSide);

    QVERIFY2(QFile::exists(path), qPrintable(path));
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY(qMin(image.width(), image.height()) >= minimumSide);
}

void TestResources::jpegSupport()
{
    // The operator may choose JPEG logos; the default logo is one.
    QVERIFY(QImageReader::supportedImageFormats().contains("jpeg"));
    QImage logo;
    QVERIFY(logo.load(imagePath("logo.jpg"), "JPEG"));
}

void TestResources::styleSheets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("palette");
    QTest::newRow("blue") << kBlueSheet << "#E3EFFF";
    QTest::newRow("black") << kBlackSheet << "#E6E6E6";
}

void TestResources::styleSheets()
{
    QFETCH(QString, path);
    QFETCH(QString, palette);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString sheet = QString::fromLatin1(file.readAll());
    QVERIFY(!sheet.isEmpty());
    // The loader takes the palette colour from characters 20 to 26.
    QCOMPARE(sheet.mid(20, 7), palette);

    // Every picture the sheet names is embedded and loads.
    const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    QStringList missing;
    int count = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext(); ++count) {
        const QString image = it.next().captured(1);
        if (QImage(image).isNull())
            missing << image;
    }
    QCOMPARE(missing, QStringList());
    QVERIFY(count >= 7);
}

void TestResources::blackSkinOwnImages()
{
    // A picture of the blue skin shown by the black one stays blue on grey.
    const QStringList blue = sheetImages(QString::fromLatin1(kBlueSheet));
    const QStringList black = sheetImages(QString::fromLatin1(kBlackSheet));
    QVERIFY(!blue.isEmpty());
    QVERIFY(!black.isEmpty());
    QStringList shared;
    for (const QString &image : black)
        if (blue.contains(image) && image != QLatin1String(kSkinlessImage))
            shared << image;
    QCOMPARE(shared, QStringList());
    // Each of the blue skin's pictures has its black counterpart.
    QCOMPARE(black.size(), blue.size());
}

void TestResources::blackSkinImagesGrey_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &image : sheetImages(QString::fromLatin1(kBlackSheet)))
        if (image != QLatin1String(kSkinlessImage))
            QTest::newRow(qPrintable(image.section(QLatin1Char('/'), -1))) << image;
}

void TestResources::blackSkinImagesGrey()
{
    QFETCH(QString, path);

    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(path));
    // A grey has its three channels close together; the skin's greys lean
    // a little to blue (#4A4D55), the blue skin's blues by 80 and more.
    int visible = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 32)
                continue;
            ++visible;
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            const int spread = qMax(r, qMax(g, b)) - qMin(r, qMin(g, b));
            QVERIFY2(spread <= 16,
                     qPrintable(QStringLiteral("%1 at %2,%3: #%4")
                                    .arg(path)
                                    .arg(x)
                                    .arg(y)
                                    .arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
        }
    }
    QVERIFY(visible > 0);
}

void TestResources::catalogues_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("Qt") << kQtCatalogue;
    QTest::newRow("console") << kAppCatalogue;
    QTest::newRow("widgets") << kWidgetsCatalogue;
}

void TestResources::catalogues()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QTranslator translator;
    QVERIFY2(translator.load(path), qPrintable(path));
}

void TestResources::qtCatalogueAlone_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("button box OK") << "QPlatformTheme"
                                   << "OK" << QStringLiteral("确定");
    QTest::newRow("button box Cancel") << "QPlatformTheme"
                                       << "Cancel" << QStringLiteral("取消");
    QTest::newRow("file dialog Back") << "QFileDialog"
                                      << "Back" << QStringLiteral("后退");
}

void TestResources::qtCatalogueAlone()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, chinese);

    // Debian's own qt_zh_CN.qm only names its module catalogues; ours is
    // flat and must translate without any other file.
    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kQtCatalogue)));
    QVERIFY(!translator.isEmpty());
    QCOMPARE(translator.translate(context.toLatin1().constData(), source.toLatin1().constData()),
             chinese);
}

void TestResources::widgetsCatalogue_data()
{
    addContextMenuRows();
}

void TestResources::widgetsCatalogue()
{
    QFETCH(QString, source);
    QFETCH(QString, chinese);

    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kWidgetsCatalogue)));
    QCOMPARE(translator.translate("QWidgetTextControl", source.toLatin1().constData()), chinese);
}

void TestResources::widgetsWinOverQt_data()
{
    addContextMenuRows();
}

void TestResources::widgetsWinOverQt()
{
    QFETCH(QString, source);
    QFETCH(QString, chinese);

    // Qt's catalogue has its own texts for the same menu ("复制(&C)"); the
    // console installs Qt's first and its own after, and the translator
    // installed last is asked first.
    QTranslator qt;
    QTranslator app;
    QTranslator widgets;
    QVERIFY(qt.load(QString::fromLatin1(kQtCatalogue)));
    QVERIFY(!qt.translate("QWidgetTextControl", "&Copy").isEmpty());
    app.load(QString::fromLatin1(kAppCatalogue));
    QVERIFY(widgets.load(QString::fromLatin1(kWidgetsCatalogue)));
    QCoreApplication::installTranslator(&qt);
    QCoreApplication::installTranslator(&app);
    QCoreApplication::installTranslator(&widgets);
    const QString text
        = QCoreApplication::translate("QWidgetTextControl", source.toLatin1().constData());
    QCoreApplication::removeTranslator(&widgets);
    QCoreApplication::removeTranslator(&app);
    QCoreApplication::removeTranslator(&qt);
    QCOMPARE(text, chinese);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
