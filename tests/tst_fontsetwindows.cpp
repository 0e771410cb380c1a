// Subtitle settings: the form and its colour swatches, the FontSetting
// group, the font and colour dialogs and the caption windows "Add" opens.
#include "console/resources.h"
#include "features/desktopcompositing.h"
#include "features/fontsetwindows.h"
#include "features/rollcaptionwindows.h"
#include "files/settingsfile.h"
#include "frame/globalobject.h"
#include "frame/windowframe.h"
#include "support/consolefixture.h"
#include "support/tempconfig.h"
#include "support/typetext.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Holds the window's named children, looked up by object name, so each test reads and drives the
// form through one set of fields. The pointers point into the window they came from, so a Form
// must not outlive it.
struct Form
{
    // Explicit, so a bare window pointer never turns into a Form by itself. Each field is filled
    // through part, which finds the child of that type and name.
    explicit Form(FontSetWindows *window)
        : text(part<QTextEdit>(window, "fonttext_te"))
        , interval(part<QSpinBox>(window, "msvalue_sp"))
        , colours(part<QComboBox>(window, "colorlist_cb"))
        , transparent(part<QCheckBox>(window, "transparent_cb"))
        , add(part<QPushButton>(window, "addfont_btn"))
        , close(part<QPushButton>(window, "close_btn"))
        , font(part<QPushButton>(window, "setfont_btn"))
        , colour(part<QPushButton>(window, "setcolor_btn"))
    { }
    QTextEdit *text;
    QSpinBox *interval;
    QComboBox *colours;
    QCheckBox *transparent;
    QPushButton *add;
    QPushButton *close;
    QPushButton *font;
    QPushButton *colour;
};

// Gathers every top-level widget that is a RollCaptionWindows. The tests count and reach captions
// this way because they have no parent and the settings window keeps no hold on them.
QList<RollCaptionWindows *> captions()
{
    QList<RollCaptionWindows *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // qobject_cast gives null for every other top-level, including the settings window and any
        // dialog, so only captions are kept.
        if (auto *caption = qobject_cast<RollCaptionWindows *>(widget))
            found << caption;
    }
    return found;
}

// Replaces the file's contents with the text as UTF-8. Truncate keeps an earlier, longer file from
// leaving a tail behind the new text.
void writeIni(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Answers the next modal dialog of type T once it is up.
template<typename T>
void answerDialog(std::function<void(T *)> answer)
{
    // The timer has no parent and deletes itself once it has answered. It must be started before
    // the click that opens the dialog: that click blocks while the modal dialog runs its own event
    // loop, and the timer fires from inside that loop.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        // Polls every 10 ms, because the dialog does not exist yet when the timer starts. A modal
        // widget of another type is passed over, and the polling goes on until one of type T is
        // up.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            // deleteLater and not delete, because this runs inside the timer's own timeout
            // handler.
            poll->deleteLater();
            // The timer is stopped before the answer runs, so a later tick cannot answer the same
            // dialog a second time.
            answer(dialog);
        }
    });
    poll->start(10);
}

} // namespace

// Tests the subtitle settings window: its initial form, how it stores and loads the FontSetting
// group, the caption windows it opens, the bound on the text length, the dialogs and a language
// change.
class TstFontSetWindows : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these private slots in declaration order: initTestCase once before the rest, and
    // cleanup after each test function.
    void initTestCase();
    void cleanup();
    void form();
    void colourSwatches();
    void chrome();
    void settingsRoundTrip();
    void storedValues_data();
    void storedValues();
    void noGroupKeepsTheForm();
    void addOpensCaptions_data();
    void addOpensCaptions();
    void emptyTextOpensNothing();
    void textBound_data();
    void textBound();
    void undoAfterRefusal_data();
    void undoAfterRefusal();
    void keyTakesWhatFits_data();
    void keyTakesWhatFits();
    void fontDialog();
    void colourDialog();
    void languageChangeKeepsTheText();
};

void TstFontSetWindows::initTestCase()
{
    initResources();
    // A desktop with a compositor: "Transparent" gives a transparent caption.
    DesktopCompositing::setCheck([] { return true; });
}

void TstFontSetWindows::cleanup()
{
    // Captions are parentless top-level windows, so they outlive a test's local objects. Deleting
    // them here lets every test start with captions() empty.
    qDeleteAll(captions());
}

void TstFontSetWindows::form()
{
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    // The values go into one list so a failing compare shows every differing entry at once. The
    // text box counts only as empty or not.
    const QStringList state = {
        window.objectName(),
        QStringLiteral("%1x%2").arg(window.width()).arg(window.height()),
        window.windowTitle(),
        part<QLabel>(&window, "label_title")->text(),
        f.text->toPlainText().isEmpty() ? "empty" : "text",
        f.text->placeholderText(),
        f.font->text(),
        f.colour->text(),
        part<QLabel>(&window, "label_2")->text(),
        QStringLiteral("%1..%2=%3")
            .arg(f.interval->minimum())
            .arg(f.interval->maximum())
            .arg(f.interval->value()),
        part<QLabel>(&window, "label_3")->text(),
        part<QLabel>(&window, "label")->text(),
        f.transparent->text() + (f.transparent->isChecked() ? " on" : " off"),
        f.add->text(),
        f.close->text(),
    };
    // "0..99=10" reads as a spin box range of 0 to 99 with the value 10.
    QCOMPARE(state,
             QStringList({ "FontSetWindows", "414x360", "Form", "Subtitle settings", "empty",
                           "Please enter caption text here", "Font settings", "font color",
                           "Rolling interval", "0..99=10", "ms", "Background color",
                           "Transparent off", "Add", "Close" }));

    // The bold row texts are not clipped by the row's spacer.
    window.show();
    // The widths are read after show, when the layout has given each widget its size.
    for (const char *name : { "label", "label_2", "transparent_cb" }) {
        QWidget *widget = part<QWidget>(&window, name);
        QVERIFY2(widget->width() >= widget->sizeHint().width(), name);
        // The check box must be at least 50 px wide and each of the two labels at least 100 px,
        // besides being no narrower than its size hint.
        QVERIFY2(widget->width() >= (qstrcmp(name, "transparent_cb") == 0 ? 50 : 100), name);
    }
}

void TstFontSetWindows::colourSwatches()
{
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    // One combo item per named colour, in the same order, so item i must show the colour
    // names.at(i).
    const QStringList names = QColor::colorNames();
    QCOMPARE(names.size(), 148);
    QCOMPARE(f.colours->count(), 148);
    QCOMPARE(f.colours->currentIndex(), 0);
    QCOMPARE(f.colours->iconSize(), QSize(70, 20));
    auto *view = qobject_cast<QListView *>(f.colours->view());
    QVERIFY(view);
    QCOMPARE(view->iconSize(), QSize(70, 20));
    // Each item: no text, no data, a 70 x 20 swatch of its colour.
    for (int i : { 0, 7, 135, 147 }) {
        QVERIFY(f.colours->itemText(i).isEmpty());
        QVERIFY(!f.colours->itemData(i).isValid());
        // The swatch is read at its centre, (35, 10). Full RGBA is compared, so the alpha must
        // match as well.
        const QImage swatch = f.colours->itemIcon(i).pixmap(70, 20).toImage();
        QCOMPARE(swatch.size(), QSize(70, 20));
        QCOMPARE(swatch.pixelColor(35, 10).rgba(), QColor(names.at(i)).rgba());
    }
}

void TstFontSetWindows::chrome()
{
    TempConfig config;
    FontSetWindows window;
    // Exactly these two flags: a frameless top-level window.
    QCOMPARE(window.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    QVERIFY(window.property("CanMove").toBool());
    // Without WA_QuitOnClose, closing this window does not end the application.
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    // Both close buttons are tried in turn. The ini file is removed before each click, so its
    // reappearance shows that this click wrote the settings.
    for (const char *name : { "close_pbtn", "close_btn" }) {
        QFile::remove(config.iniPath());
        // Shown again because the previous round's click hid it.
        window.show();
        part<QPushButton>(&window, name)->click();
        QVERIFY2(window.isHidden(), name);
        QVERIFY2(QFile::exists(config.iniPath()), name);
    }
}

void TstFontSetWindows::settingsRoundTrip()
{
    TempConfig config;
    {
        FontSetWindows window;
        Form f(&window);
        // Non-ASCII characters and a newline check that multi-line UTF-8 text survives the round
        // trip.
        f.text->setPlainText(QStringLiteral("Welcome, 欢迎\nsecond line"));
        // 0 is the spin box minimum and 147 the last colour index, so both edges are stored.
        f.interval->setValue(0);
        f.colours->setCurrentIndex(147);
        f.transparent->setChecked(true);
        f.close->click();
    }
    // As the console reads it: UTF-8.
    const auto opened = SettingsFile::open(config.iniPath());
    QSettings &ini = *opened;
    ini.beginGroup("FontSetting");
    // Exactly these four keys and no others.
    QCOMPARE(ini.childKeys(), QStringList({ "BgColorIndex", "TDelay", "Text", "Transparent" }));
    QCOMPARE(ini.value("Text").toString(), QStringLiteral("Welcome, 欢迎\nsecond line"));
    // A checked box is stored as the integer 1.
    QCOMPARE(QList<int>({ ini.value("TDelay").toInt(), ini.value("Transparent").toInt(),
                          ini.value("BgColorIndex").toInt() }),
             QList<int>({ 0, 1, 147 }));

    FontSetWindows again;
    Form f(&again);
    QCOMPARE(f.text->toPlainText(), QStringLiteral("Welcome, 欢迎\nsecond line"));
    QCOMPARE(f.interval->value(), 0);
    QCOMPARE(f.colours->currentIndex(), 147);
    QVERIFY(f.transparent->isChecked());
}

void TstFontSetWindows::storedValues_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("transparent");

    // Each row is the body of the [FontSetting] group. TDelay=150 is past the spin box maximum and
    // comes back clamped to 99.
    QTest::newRow("interval above 99 comes back as 99")
        << "Text=a\nTDelay=150\nTransparent=0\nBgColorIndex=3\n"
        << "a" << 99 << 3 << false;
    // Any nonzero Transparent value checks the box, including negative ones.
    QTest::newRow("transparent 2 checks the box")
        << "Text=a\nTDelay=5\nTransparent=2\nBgColorIndex=3\n"
        << "a" << 5 << 3 << true;
    QTest::newRow("transparent -1 checks the box")
        << "Text=a\nTDelay=5\nTransparent=-1\nBgColorIndex=3\n"
        << "a" << 5 << 3 << true;
    // 148 is one past the last index, 147, so the first colour is selected instead.
    QTest::newRow("colour index past the list falls back to the first")
        << "Text=a\nTDelay=5\nTransparent=0\nBgColorIndex=148\n"
        << "a" << 5 << 0 << false;
    QTest::newRow("negative colour index falls back to the first")
        << "Text=a\nTDelay=5\nTransparent=0\nBgColorIndex=-1\n"
        << "a" << 5 << 0 << false;
    // A group that is present but lacks the keys gives 0, not the spin box's own default of 10.
    // noGroupKeepsTheForm covers the missing-group case.
    QTest::newRow("missing keys: empty text, 0, first colour, unchecked") << "Other=1\n"
                                                                          << "" << 0 << 0 << false;
}

void TstFontSetWindows::storedValues()
{
    QFETCH(QString, group);
    QFETCH(QString, text);
    QFETCH(int, interval);
    QFETCH(int, colour);
    QFETCH(bool, transparent);
    TempConfig config;
    // The group header is prepended, so every row's body lands inside [FontSetting].
    writeIni(config.iniPath(), "[FontSetting]\n" + group);
    FontSetWindows window;
    Form f(&window);
    QCOMPARE(f.text->toPlainText(), text);
    QCOMPARE(f.interval->value(), interval);
    QCOMPARE(f.colours->currentIndex(), colour);
    QCOMPARE(f.transparent->isChecked(), transparent);
}

void TstFontSetWindows::noGroupKeepsTheForm()
{
    TempConfig config;
    // The group name differs only in case, and it is not read: the form keeps its defaults, empty
    // text and 10.
    writeIni(config.iniPath(), "[fontsetting]\nText=a\nTDelay=50\n");
    FontSetWindows window;
    Form f(&window);
    QVERIFY(f.text->toPlainText().isEmpty());
    QCOMPARE(f.interval->value(), 10);
}

void TstFontSetWindows::addOpensCaptions_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("background");

    const QStringList names = QColor::colorNames();
    QTest::newRow("first swatch") << false << 0 << QColor(names.at(0));
    // int() because the column holds an int.
    QTest::newRow("red swatch") << false << int(names.indexOf("red")) << QColor(Qt::red);
    // An invalid QColor, because a transparent caption's window colour is not checked.
    QTest::newRow("transparent ignores the swatch")
        << true << int(names.indexOf("red")) << QColor();
}

void TstFontSetWindows::addOpensCaptions()
{
    QFETCH(bool, transparent);
    QFETCH(int, colour);
    QFETCH(QColor, background);
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    window.show();
    f.text->setPlainText(QStringLiteral("Caption"));
    f.interval->setValue(0);
    f.colours->setCurrentIndex(colour);
    f.transparent->setChecked(transparent);

    // Twice the same: two independent windows.
    f.add->click();
    f.add->click();
    const QList<RollCaptionWindows *> open = captions();
    QCOMPARE(open.size(), 2);
    QVERIFY(open.at(0) != open.at(1));
    for (RollCaptionWindows *caption : open) {
        QVERIFY(caption->isVisible());
        // Each caption is its own top-level window, not a child of the settings window.
        QVERIFY(!caption->parentWidget());
        QCOMPARE(caption->captionText(), QStringLiteral("Caption"));
        QCOMPARE(caption->scrollInterval(), 0);
        // 30 is the start position every new caption is expected to have, whatever the form holds.
        QCOMPARE(caption->textPosition(), 30);
        QCOMPARE(caption->isTranslucent(), transparent);
        QVERIFY(!caption->captionColor().isValid()); // no colour chosen: drawn black
        QCOMPARE(caption->font(), QApplication::font());
        // Only an opaque caption takes the chosen swatch as its window colour.
        if (!transparent)
            QCOMPARE(caption->palette().color(QPalette::Window), background);
    }
    // The settings window stays and keeps no hold on them.
    QVERIFY(window.isVisible());
    // Deleting one caption leaves the other open and visible, which shows the two are independent.
    delete open.at(0);
    QCOMPARE(captions().size(), 1);
    QVERIFY(captions().at(0)->isVisible());
}

void TstFontSetWindows::emptyTextOpensNothing()
{
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    f.add->click();
    QCOMPARE(captions().size(), 0);
    f.text->setPlainText(QStringLiteral("   ")); // spaces are a text
    f.add->click();
    QCOMPARE(captions().size(), 1);
}

// The ways text reaches the box: typed keys, a clipboard paste, the stored Text key read at
// construction, setPlainText from code, and an input method's commit. Q_DECLARE_METATYPE lets a
// QTest column hold it.
enum class Entry { Typed, Pasted, Stored, ByCode, InputMethod };
Q_DECLARE_METATYPE(Entry)

// The text box holds at most CaptionLength characters however they come:
// what does not fit is the end of what came in, a surrogate pair is not
// split, and the box says when it is full.
void TstFontSetWindows::textBound_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("before"); // in the box, the cursor at `at`
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("note");

    // The length of the full note's text below is 4096.
    const int most = WindowFrame::CaptionLength;
    const QString full(most, 'a');
    const QString pair = QStringLiteral("\U0001F600"); // two UTF-16 units
    QTest::newRow("typed into a full box: not taken")
        << Entry::Typed << full << most << "xyz" << full << true;
    QTest::newRow("typed in the middle of a full box: not taken")
        << Entry::Typed << full << 10 << "x" << full << true;
    // most-2 plus "xy" is exactly most, so both characters are taken and the note shows.
    QTest::newRow("typed up to the limit: taken, the box full")
        << Entry::Typed << QString(most - 2, 'a') << most - 2 << "xy"
        << QString(most - 2, 'a') + "xy" << true;
    // Typed at position 0, so "xy" comes first. most-3 plus 2 leaves one unit free, so no note
    // shows.
    QTest::newRow("typed below the limit: no note")
        << Entry::Typed << QString(most - 3, 'a') << 0 << "xy"
        << "xy" + QString(most - 3, 'a') << false;
    // With room for 4, the first four of the ten characters go in: "0123".
    QTest::newRow("pasted at the end: what fits")
        << Entry::Pasted << QString(most - 4, 'a') << most - 4 << "0123456789"
        << QString(most - 4, 'a') + "0123" << true;
    // Pasted at 5: five a's, then "0123", then the remaining most-9 a's.
    QTest::newRow("pasted in the middle: what fits, the rest kept")
        << Entry::Pasted << QString(most - 4, 'a') << 5 << "0123456789"
        << QString(5, 'a') + "0123" + QString(most - 9, 'a') << true;
    // One unit is left, but the pair needs two. The pair is dropped, and so is the "b" after it,
    // because what does not fit is cut from the end.
    QTest::newRow("pasted a pair one short: the pair left out")
        << Entry::Pasted << QString(most - 1, 'a') << most - 1 << pair + "b"
        << QString(most - 1, 'a') << true;
    QTest::newRow("pasted 100,000 characters")
        << Entry::Pasted << QString() << 0 << QString(100000, 'z') << QString(most, 'z') << true;
    QTest::newRow("stored past the limit")
        << Entry::Stored << QString() << 0 << QString(most + 500, 'b') << QString(most, 'b')
        << true;
    // most-1 b's plus a two-unit pair is most+1 units. Dropping the pair leaves most-1, so the box
    // is not full and no note shows.
    QTest::newRow("stored with a pair across the limit")
        << Entry::Stored << QString() << 0 << QString(most - 1, 'b') + pair
        << QString(most - 1, 'b') << false;
    QTest::newRow("set by code past the limit")
        << Entry::ByCode << QString() << 0 << QString(most + 1, 'c') << QString(most, 'c') << true;
}

void TstFontSetWindows::textBound()
{
    QFETCH(Entry, entry);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, entered);
    QFETCH(QString, after);
    QFETCH(bool, note);
    TempConfig config;
    // Written before the window is built, because the window reads the file in its constructor.
    if (entry == Entry::Stored)
        writeIni(config.iniPath(), "[FontSetting]\nText=" + entered + "\n");
    FontSetWindows window;
    Form f(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A Stored row keeps what the constructor loaded. setPlainText also clears the undo history,
    // so an undo cannot reach back past this point.
    f.text->setPlainText(entry == Entry::Stored ? f.text->toPlainText() : before);
    QTextCursor cursor = f.text->textCursor();
    // at must lie within before's length.
    cursor.setPosition(at);
    f.text->setTextCursor(cursor);
    f.text->setFocus();
    if (entry == Entry::Typed) {
        typeText(f.text, entered);
    } else if (entry == Entry::Pasted) {
        QApplication::clipboard()->setText(entered);
        QTest::keyClick(f.text, Qt::Key_V, Qt::ControlModifier);
    } else if (entry == Entry::ByCode) {
        f.text->setPlainText(entered);
    }
    // The lengths are compared first, so a mismatch reports two numbers rather than two strings
    // thousands of characters long.
    QCOMPARE(f.text->toPlainText().size(), after.size());
    QCOMPARE(f.text->toPlainText(), after);
    QLabel *full = part<QLabel>(&window, "textfull_lb");
    // The window was shown above, so isVisible reflects the note itself.
    QCOMPARE(full->isVisible(), note);
    QCOMPARE(full->text(), QStringLiteral("Full: a caption holds at most 4096 characters"));
    if (entry == Entry::Pasted) {
        // The cursor after what was taken; one undo takes the paste back whole.
        QCOMPARE(f.text->textCursor().position(), at + after.size() - before.size());
        QTest::keyClick(f.text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.text->toPlainText(), before);
    }
}

// A key refused at the limit leaves undo as it was: the next undo takes
// back what it took back before the refusal.
void TstFontSetWindows::undoAfterRefusal_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text"); // what the key event, clipboard or input method carries

    // An int, to match the column type.
    const int none = Qt::NoModifier;
    QTest::newRow("a letter") << Entry::Typed << int(Qt::Key_X) << none << "x";
    // Key_unknown with text stands for a key that carries only text, as a full-width letter or an
    // emoji does.
    QTest::newRow("a full-width letter")
        << Entry::Typed << int(Qt::Key_unknown) << none << QString::fromUtf8("Ｘ");
    QTest::newRow("a pair in one key")
        << Entry::Typed << int(Qt::Key_unknown) << none << QString::fromUtf8("\U0001F600");
    QTest::newRow("a tab") << Entry::Typed << int(Qt::Key_Tab) << none << "\t";
    QTest::newRow("Enter") << Entry::Typed << int(Qt::Key_Return) << none << "\r";
    QTest::newRow("Shift+Enter") << Entry::Typed << int(Qt::Key_Return) << int(Qt::ShiftModifier)
                                 << "\r";
    QTest::newRow("a paste") << Entry::Pasted << 0 << none << "xyz";
    QTest::newRow("an input method's text")
        << Entry::InputMethod << 0 << none << QString::fromUtf8("字幕");
}

void TstFontSetWindows::undoAfterRefusal()
{
    QFETCH(Entry, entry);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int most = WindowFrame::CaptionLength;
    // The box is set to most-3 and the last three characters are typed, so the undo stack holds a
    // typing step that ends exactly at the limit.
    f.text->setPlainText(QString(most - 3, 'a'));
    f.text->moveCursor(QTextCursor::End);
    f.text->setFocus();
    typeText(f.text, QStringLiteral("bcd")); // the box is full
    const QString full = f.text->toPlainText();
    QCOMPARE(full.size(), most);

    // How far one undo goes with nothing refused.
    QTest::keyClick(f.text, Qt::Key_Z, Qt::ControlModifier);
    // Records how far one undo goes, whatever grouping the text edit applies to typed characters.
    const QString undone = f.text->toPlainText();
    QVERIFY(undone != full);
    // redo returns the box to full, ready for the refused input.
    f.text->redo();
    QCOMPARE(f.text->toPlainText(), full);

    if (entry == Entry::Typed) {
        // The event carries the row's text, so refusal is checked for text-bearing keys such as
        // tab and Enter too.
        QTest::sendKeyEvent(QTest::Click, f.text, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
    } else if (entry == Entry::Pasted) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(f.text, Qt::Key_V, Qt::ControlModifier);
    } else {
        // A bare commit, the way an input method hands over finished text.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(f.text, &commit);
    }
    QCOMPARE(f.text->toPlainText(), full);
    QVERIFY(part<QLabel>(&window, "textfull_lb")->isVisible());
    // One undo must land on the same text as before: the refused input left no step of its own on
    // the undo stack.
    QTest::keyClick(f.text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.text->toPlainText().size(), undone.size());
    QCOMPARE(f.text->toPlainText(), undone);
}

// A key whose text is longer than the room left (an input method's) types
// what fits, as typing it character by character would, and no half pair.
void TstFontSetWindows::keyTakesWhatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");

    // Only "x" fits, as typing x and then y would give.
    QTest::newRow("two letters, room for one") << "xy"
                                               << "x";
    // The pair needs two units, so nothing is taken rather than half a pair.
    QTest::newRow("a pair, room for one unit") << QString::fromUtf8("\U0001F600") << "";
}

void TstFontSetWindows::keyTakesWhatFits()
{
    QFETCH(QString, text);
    QFETCH(QString, taken);
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Room for exactly one UTF-16 unit.
    const QString before(WindowFrame::CaptionLength - 1, 'a');
    f.text->setPlainText(before);
    f.text->moveCursor(QTextCursor::End);
    f.text->setFocus();
    QTest::sendKeyEvent(QTest::Click, f.text, Qt::Key_unknown, text, Qt::NoModifier);
    QCOMPARE(f.text->toPlainText(), before + taken);
    // setPlainText cleared the undo history, so this undo removes only what the key inserted. In
    // the pair row nothing was inserted, so the text simply stays as before.
    QTest::keyClick(f.text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.text->toPlainText(), before);
}

void TstFontSetWindows::fontDialog()
{
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    f.text->setPlainText(QStringLiteral("Font"));

    // The application font at 31 points, so the accepted choice is easy to tell from the default.
    QFont chosen = QApplication::font();
    chosen.setPointSize(31);
    // Registered before the click, because the click blocks until the dialog is answered.
    answerDialog<QFontDialog>([chosen](QFontDialog *dialog) {
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    f.font->click();
    // A cancel keeps the font chosen before.
    answerDialog<QFontDialog>([](QFontDialog *dialog) { dialog->reject(); });
    f.font->click();
    f.add->click();
    QCOMPARE(captions().size(), 1);
    // 31 survives the second, cancelled dialog.
    QCOMPARE(captions().at(0)->font().pointSize(), 31);
}

void TstFontSetWindows::colourDialog()
{
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    f.text->setPlainText(QStringLiteral("Colour"));

    answerDialog<QColorDialog>([](QColorDialog *dialog) {
        // The dialog opens on black, even though no colour has been chosen yet.
        QCOMPARE(dialog->currentColor(), QColor(Qt::black)); // starts from black
        dialog->setCurrentColor(Qt::red);
        dialog->accept();
    });
    f.colour->click();
    f.add->click();
    QCOMPARE(captions().size(), 1);
    QCOMPARE(captions().at(0)->captionColor(), QColor(Qt::red));
    // Deleting them lets the count after the next Add start from zero.
    qDeleteAll(captions());

    // A cancel after red leaves no colour: the next caption is black.
    answerDialog<QColorDialog>([](QColorDialog *dialog) { dialog->reject(); });
    f.colour->click();
    f.add->click();
    QCOMPARE(captions().size(), 1);
    QVERIFY(!captions().at(0)->captionColor().isValid());
}

void TstFontSetWindows::languageChangeKeepsTheText()
{
    TempConfig config;
    FontSetWindows window;
    Form f(&window);
    // Bold HTML, to see what a language change does to formatted text.
    f.text->setHtml(QStringLiteral("<b>Bold</b> caption"));
    f.interval->setValue(42);
    f.colours->setCurrentIndex(9);
    f.transparent->setChecked(true);

    GlobalObject::installTranslators();
    // processEvents delivers the language-change events that installing the translators posts,
    // before any text is read.
    QCoreApplication::processEvents();
    // Read while the Chinese translation is active.
    const QStringList chinese = {
        part<QLabel>(&window, "label_title")->text(),
        f.text->placeholderText(),
        f.font->text(),
        f.colour->text(),
        part<QLabel>(&window, "label_2")->text(),
        part<QLabel>(&window, "label_3")->text(),
        part<QLabel>(&window, "label")->text(),
        f.transparent->text(),
        f.add->text(),
        f.close->text(),
        window.windowTitle(),
        part<QLabel>(&window, "textfull_lb")->text(),
    };
    // Captured under Chinese, before switching back.
    const QString html = f.text->toHtml();
    GlobalObject::removeTranslators();
    QCoreApplication::processEvents();

    // The window title stays "Form" in Chinese.
    QCOMPARE(chinese,
             QStringList({ "字幕设置", "请在此处输入字幕文本", "字体", "字体颜色", "滚动时隔",
                           "毫秒", "背景颜色设置", "透明", "新增字幕", "关闭", "Form",
                           "已满：字幕最多 4096 个字符" }));
    // The characters stay, the formatting goes.
    QCOMPARE(f.text->toPlainText(), QStringLiteral("Bold caption"));
    // The bold markup was already gone while Chinese was active.
    QVERIFY(!html.contains(QLatin1String("font-weight:600")));
    // The number, the colour and the check box survive the language change unchanged.
    QCOMPARE(f.interval->value(), 42);
    QCOMPARE(f.colours->currentIndex(), 9);
    QVERIFY(f.transparent->isChecked());
}

QTEST_MAIN(TstFontSetWindows)
#include "tst_fontsetwindows.moc"
