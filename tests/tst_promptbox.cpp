// The prompt box lays a wrapped message out in balanced lines: no line of a
// Chinese prompt holds one or two characters alone.
#include "console/appinit.h"
#include "frame/messagebox.h"
#include "support/consolefixture.h"

#include <QLabel>
#include <QRect>
#include <QTextLayout>
#include <QtTest>

namespace {

// The message's lines as the label breaks them.
QStringList linesOf(QLabel *label)
{
    // Re-runs the label's word wrapping in a QTextLayout with the label's own text and font, so
    // the test sees the line breaks the label draws without reading them from the widget.
    QTextLayout layout(label->text(), label->font());
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    // contentsRect leaves out the label's margins, so lines are broken at the width the text
    // really gets.
    const int width = label->contentsRect().width();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Each line's slice is trimmed, so a space that Qt leaves at a line's end does not count
        // toward that line's length.
        lines << label->text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data feeds rows to the slot of the
// same name without that ending.
class TestPromptBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void balancedLines_data();
    void balancedLines();
    void sameBoxTwice();
    void longMessageShownWhole_data();
    void longMessageShownWhole();
    void longWordShownWhole_data();
    void longWordShownWhole();
};

// Applies the application's defaults once, before any test, so every box below is built under them
// rather than under Qt's bare settings.
void TestPromptBox::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestPromptBox::balancedLines_data()
{
    QTest::addColumn<QString>("text");
    // The rows mix Chinese characters with digits and Latin words, which break differently; the
    // short and English rows check that one-line and Latin text pass too.
    QTest::newRow("address range") << QString::fromUtf8("行地址和列地址必须在 0 到 255 之间！");
    QTest::newRow("port busy") << QString::fromUtf8("请确认 COM1 是否存在或已被占用！");
    QTest::newRow("port busy, long name")
        << QString::fromUtf8("请确认 ttyUSB0 是否存在或已被占用！");
    QTest::newRow("sequence number") << QString::fromUtf8("序列号必须在 0 到 9999 之间！");
    QTest::newRow("address or port") << QString::fromUtf8("请确认IP地址或端口是否正确！");
    QTest::newRow("matrix ports") << QString::fromUtf8("视频矩阵端口与RGB矩阵端口冲突！");
    QTest::newRow("wrong password") << QString::fromUtf8("密码错误，请确认并重新输入！");
    QTest::newRow("password in use") << QString::fromUtf8("该密码已被其他账户使用！");
    QTest::newRow("short") << QString::fromUtf8("修改成功！");
    QTest::newRow("English") << "Please confirm whether COM1 exists or has been occupied!";
}

void TestPromptBox::balancedLines()
{
    QFETCH(QString, text);
    MessageBox box;
    box.setText(QString::fromUtf8("提示"), text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *label = part<QLabel>(&box, "text_lb");
    const QStringList lines = linesOf(label);
    QVERIFY(!lines.isEmpty());
    // With spaces removed, the joined lines equal the text, so the layout neither lost nor
    // repeated any character, even where a break swallowed a space.
    QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')),
             QString(text).remove(QLatin1Char(' ')));
    // A single line has nothing to balance; otherwise each line needs more than two non-space
    // characters, so "之间！" alone passes and "！" alone fails.
    if (lines.size() > 1) {
        for (const QString &line : lines) {
            QVERIFY2(QString(line).remove(QLatin1Char(' ')).size() > 2,
                     qPrintable(lines.join(QLatin1String(" / "))));
        }
    }
    // Still inside the form's message area, and as many lines as there.
    const QRect area(30, 20, 201, 41);
    // The form's area runs from x 30 to 230 and y 20 to 60; its centre x is 30 + (201 - 1) / 2 =
    // 130, and a narrowed label must stay within 1 px of it.
    QVERIFY(area.contains(label->geometry()));
    QVERIFY(qAbs(label->geometry().center().x() - area.center().x()) <= 1);
    // Narrowing the label must not add a line, so its height at its own width equals its height at
    // the area's full width.
    QCOMPARE(label->heightForWidth(label->width()), label->heightForWidth(area.width()));
}

// A second message is laid out from the form's full width again.
void TestPromptBox::sameBoxTwice()
{
    MessageBox box;
    box.setText(QString::fromUtf8("提示"),
                QString::fromUtf8("行地址和列地址必须在 0 到 255 之间！"));
    auto *label = part<QLabel>(&box, "text_lb");
    const int balanced = label->width();
    // A width under 201 shows that balancing narrowed the label for this message.
    QVERIFY(balanced < 201);
    box.setText(QString::fromUtf8("提示"), QString::fromUtf8("修改成功！"));
    QCOMPARE(label->geometry(), QRect(30, 20, 201, 41));
    box.setText(QString::fromUtf8("提示"),
                QString::fromUtf8("行地址和列地址必须在 0 到 255 之间！"));
    // The same message again gives the same width, so balancing starts from the full width each
    // time and not from the narrowed label.
    QCOMPARE(label->width(), balanced);
}

void TestPromptBox::longMessageShownWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("accounts there, English")
        << "The accounts already exist: the first-run passwords in config.ini were not used "
           "and have been removed.";
    QTest::newRow("accounts there, Chinese")
        << QString::fromUtf8("账户已存在：config.ini 中的首次运行密码未被使用，已删除。");
    QTest::newRow("escapes, English")
        << "The first-run password Mode0Password in config.ini has a \\ or \" that would be "
           "lost: write \\\\ or \\\" instead!";
    QTest::newRow("escapes, Chinese")
        << QString::fromUtf8("config.ini 中的首次运行密码 Mode0Password 含有会丢失的 \\ 或 "
                             "\"：请改写为 \\\\ 或 \\\"！");
}

// A message longer than the form's message area makes the box taller: no
// line is cut, OK stays below the message, and a short message afterwards
// gives the box its form's size again.
void TestPromptBox::longMessageShownWhole()
{
    QFETCH(QString, text);
    MessageBox box;
    // The form's size is taken before any text is set, as the size a short message must restore.
    const QSize formSize = box.size();
    box.setText(QString::fromUtf8("提示"), text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *label = part<QLabel>(&box, "text_lb");
    auto *ok = part<QWidget>(&box, "ok");
    // A height below heightForWidth would cut off the message's last lines.
    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(label->height())
                            .arg(label->heightForWidth(label->width()))));
    QVERIFY(ok->geometry().top() >= label->geometry().bottom());
    QVERIFY(box.rect().contains(ok->mapTo(&box, ok->rect().bottomRight())));
    box.setText(QString::fromUtf8("提示"), QString::fromUtf8("修改成功！"));
    // Queued events run before the sizes are compared.
    QCoreApplication::processEvents();
    QCOMPARE(box.size(), formSize);
    QCOMPARE(label->geometry(), QRect(30, 20, 201, 41));
    // OK returns to its place in the form.
    QCOMPARE(ok->geometry(), QRect(100, 70, 60, 23));
}

void TestPromptBox::longWordShownWhole_data()
{
    QTest::addColumn<QString>("text");
    // Qt breaks a path after its slashes, not inside a long folder name.
    const QString path = "/srv/vexilo/North_Hall_Second_Floor_Console_Seven_Of_Nine/firstrun.txt";
    QTest::newRow("a long path, English") << path
            + ", line 3: the key is given a second time! No accounts have been created: mend "
              "the file and start the console again.";
    QTest::newRow("a long path, Chinese")
        << path
            + QString::fromUtf8(
                " 第 3 行：该键重复出现！ 未创建任何账户：请修正该文件后重新启动控制台。");
    QTest::newRow("a long key") << "The key Mode0PasswordMode1PasswordMode2PasswordMode3Password "
                                   "is not known!";
    // 120 letters give no break opportunity at all.
    QTest::newRow("a long word alone") << QString(120, QLatin1Char('x'));
}

// A word wider than the message area (a long path or key) is broken too:
// every line of the message fits the label, which shows the message whole
// and otherwise as given.
void TestPromptBox::longWordShownWhole()
{
    QFETCH(QString, text);
    MessageBox box;
    box.setText(QString::fromUtf8("提示"), text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // text() returns the message as given, even where the label shows added break characters.
    QCOMPARE(box.text(), text);
    auto *label = part<QLabel>(&box, "text_lb");
    // The label stays within the box's 261 px width while its height may grow.
    QVERIFY(QRect(0, 0, 261, 1000).contains(label->geometry()));
    const int width = label->contentsRect().width();
    // The same layout as linesOf, but untrimmed, so every line's natural width can be checked
    // against the label's width.
    QTextLayout layout(label->text(), label->font());
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const QString shown = label->text().mid(line.textStart(), line.textLength());
        lines << shown;
        QVERIFY2(line.naturalTextWidth() <= width,
                 qPrintable(QStringLiteral("%1 px over %2 px: %3")
                                .arg(line.naturalTextWidth())
                                .arg(width)
                                .arg(shown)));
    }
    layout.endLayout();
    // Only break opportunities were added.
    QCOMPARE(lines.join(QString()).remove(QChar(0x200B)), text);
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
}

// QTEST_MAIN, not the guiless form, since these tests show widgets.
QTEST_MAIN(TestPromptBox)
#include "tst_promptbox.moc"
