#include "frame/windowframe.h"

#include "accounts/firstrunfile.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/messagebox.h"
#include "link/commandtable.h"
#include "link/linkstate.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WindowFrame {

void initWindowStyle(QWidget *window, QPushButton *closeButton)
{
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setProperty("CanMove", true);
    // Windows pass the flag to their constructor: setting flags on a built
    // window re-parents it, which restyles every child under the
    // application's style sheet (about a tenth of the start-up).
    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
        window->setWindowFlags(Qt::FramelessWindowHint);
    centre(window);
    if (closeButton) {
        GlobalObject::setTitleButtonIcon(closeButton, QStringLiteral("close"));
        QObject::connect(closeButton, &QPushButton::clicked, window, &QWidget::close);
    }
}

void centre(QWidget *window)
{
    const QRect desktop = QApplication::desktop()->geometry();
    window->move(desktop.width() / 2 - window->width() / 2,
                 desktop.height() / 2 - window->height() / 2);
}

void present(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void giveListView(QComboBox *box)
{
    box->setView(new QListView);
}

namespace {

// Restyles the hidden windows of the last font change as they are shown.
class RestyleOnShow : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show comes before the window is mapped and painted.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            watched->removeEventFilter(this);
            restyleWindow(static_cast<QWidget *>(watched));
        }
        return false;
    }
};

RestyleOnShow *restyler()
{
    static RestyleOnShow *filter = [] {
        auto *made = new RestyleOnShow;
        made->setParent(qApp);
        return made;
    }();
    return filter;
}

const char *const pendingProperty = "_vexilo_restyle_pending";

// Parents before their children: each widget's font is taken from its
// parent's as it is styled. Only widgets styled before, as the style sheet
// itself does; the others get their style when first shown.
void restyleTree(QWidget *widget)
{
    if (widget->testAttribute(Qt::WA_WState_Polished))
        widget->style()->polish(widget);
    for (QObject *child : widget->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            restyleTree(static_cast<QWidget *>(child));
    }
}

} // namespace

void restyleWindow(QWidget *window)
{
    if (window->property(pendingProperty).toBool()) {
        window->setProperty(pendingProperty, QVariant());
        window->removeEventFilter(restyler());
    }
    restyleTree(window);
    // Before the first paint: the new fonts' sizes are laid out now.
    if (window->layout())
        window->layout()->activate();
}

bool restylePending(const QWidget *window)
{
    return window->property(pendingProperty).toBool();
}

void restyleForFont()
{
    if (qApp->styleSheet().isEmpty())
        return; // without a sheet the font reaches every widget by itself
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::Desktop)
            continue;
        if (window->isVisible()) {
            restyleWindow(window);
        } else if (!restylePending(window)) {
            window->setProperty(pendingProperty, true);
            window->installEventFilter(restyler());
        }
    }
}

QString settingsPath()
{
    return configFilePath();
}

namespace {

bool readInto(const QString &group, const QStringList &keys, QVariantList *values,
              GroupArray *array)
{
    values->clear();
    if (array)
        array->elements.clear();
    const auto settings = readSettings(settingsPath());
    if (!settings || !settings->childGroups().contains(group, Qt::CaseSensitive))
        return false;
    settings->beginGroup(group);
    for (const QString &key : keys)
        values->append(settings->value(key, QVariant()));
    if (array) {
        const int size = qMin(settings->beginReadArray(array->name), array->limit);
        for (int index = 0; index < size; ++index) {
            settings->setArrayIndex(index);
            array->elements.append(settings->value(array->key, QVariant()));
        }
        settings->endArray();
    }
    settings->endGroup();
    return true;
}

void writeInto(QSettings *settings, const QString &group, const Values &values,
               const GroupArray *array)
{
    settings->beginGroup(group);
    for (const auto &entry : values)
        settings->setValue(entry.first, entry.second);
    if (array) {
        settings->remove(array->name);
        settings->beginWriteArray(array->name);
        for (int index = 0; index < array->elements.size(); ++index) {
            settings->setArrayIndex(index);
            settings->setValue(array->key, array->elements.at(index));
        }
        settings->endArray();
    }
    settings->endGroup();
}

// Whether a value held and one read back from the file are the same text
// there: read back, a number is text and a list of one is its element.
bool sameStored(const QVariant &held, const QVariant &read)
{
    if (held.type() == QVariant::StringList || held.type() == QVariant::List)
        return held.toStringList() == read.toStringList();
    return held.toString() == read.toString();
}

// A key as QSettings names it to whoever asks for it: without empty
// sections. A header with no name ("[") gives the keys under it a leading
// '/' while QSettings holds them; it writes them under [General], and read
// back they have none.
QString askedKey(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QStringList askedKeys(const QStringList &keys)
{
    QStringList asked;
    for (const QString &key : keys)
        asked << askedKey(key);
    asked.removeDuplicates();
    asked.sort();
    return asked;
}

// Whether the file reads without fault and holds exactly the keys and values
// of settings. Read through a copy: QSettings answers a path it
// knows from its own copy of the file, even after a write that failed.
bool fileHolds(const QSettings &settings)
{
    const auto read = readSettings(settings.fileName());
    if (!read)
        return false;
    const QStringList readKeys = askedKeys(read->allKeys());
    const QStringList held = settings.allKeys();
    if (read->status() != QSettings::NoError)
        return false; // still the file before the write, with its bad line
    if (readKeys != askedKeys(held))
        return false;
    for (const QString &key : held) {
        // QSettings answers no value for a key it holds under another name
        // than it is asked by: such a key is only found in the file.
        if (askedKey(key) != key)
            continue;
        if (!sameStored(settings.value(key), read->value(key)))
            return false;
    }
    return true;
}

} // namespace

bool syncSettings(QSettings &settings)
{
    settings.sync();
    if (settings.status() == QSettings::FormatError)
        return fileHolds(settings);
    return settings.status() == QSettings::NoError;
}

bool readGroup(const QString &group, const QStringList &keys, QVariantList *values)
{
    return readInto(group, keys, values, nullptr);
}

bool readGroup(const QString &group, const QStringList &keys, QVariantList *values,
               GroupArray *array)
{
    return readInto(group, keys, values, array);
}

bool writeGroup(const QString &group, const Values &values)
{
    return writeGroups({ { group, values, nullptr } });
}

bool writeGroup(const QString &group, const Values &values, const GroupArray &array)
{
    return writeGroups({ { group, values, std::make_shared<GroupArray>(array) } });
}

int boundedInt(const QVariant &value, int low, int high, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high)
        return fallback;
    return number;
}

QString boundedText(const QVariant &value, int most)
{
    const QString text = value.type() == QVariant::StringList
        ? value.toStringList().join(QLatin1Char(','))
        : value.toString();
    return text.left(qMax(0, most));
}

std::unique_ptr<QSettings> openSettings(const QString &path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

std::unique_ptr<QSettings> readSettings(const QString &path)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    struct stat info;
    auto settings = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? settingsCopyOf(fd) : nullptr;
    ::close(fd);
    return settings;
}

std::unique_ptr<QSettings> settingsCopyOf(int fd)
{
    QFile opened;
    if (::lseek(fd, 0, SEEK_SET) != 0
        || !opened.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return nullptr;
    const QByteArray bytes = opened.readAll();
    if (opened.error() != QFileDevice::NoError)
        return nullptr;
    QTemporaryDir folder;
    QFile copy(folder.path() + QStringLiteral("/config.ini"));
    if (!folder.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()
        || !copy.flush())
        return nullptr;
    copy.close();
    auto settings = openSettings(copy.fileName());
    // Read whole now, while the copy is there: QSettings keeps what it
    // read, and goes back to the file only to write.
    settings->childGroups();
    settings->allKeys();
    return settings;
}

bool writeGroups(const QList<GroupWrite> &groups)
{
    return writeSettings([&groups](QSettings &settings) {
        for (const GroupWrite &write : groups)
            writeInto(&settings, write.group, write.values, write.array.get());
    });
}

bool settingsWithheld()
{
    return FirstRunFile::oldGroup(settingsPath()) == FirstRunFile::OldGroup::Present;
}

bool writeSettings(const std::function<void(QSettings &)> &fill)
{
    // Checked before QSettings holds a change: it writes whatever it holds
    // when it goes, synced or not.
    if (settingsWithheld())
        return false;
    // QSettings opens the file by its name, to read it and then to write
    // it: a pipe or a device there would hold the close for good.
    struct stat info;
    if (::stat(QFile::encodeName(settingsPath()).constData(), &info) == 0
        && !S_ISREG(info.st_mode))
        return false;
    createOwnerOnlyFile(settingsPath());
    const auto settings = openSettings(settingsPath());
    fill(*settings);
    return syncSettings(*settings);
}

bool saveGroups(const QList<GroupWrite> &groups)
{
    if (writeGroups(groups))
        return true;
    promptUnsaved();
    return false;
}

bool saveGroup(const QString &group, const Values &values)
{
    return saveGroups({ { group, values, nullptr } });
}

bool saveGroup(const QString &group, const Values &values, const GroupArray &array)
{
    return saveGroups({ { group, values, std::make_shared<GroupArray>(array) } });
}

namespace {

int unsavedHolders = 0; // UnsavedOnce objects alive
bool unsavedNoted = false; // a failed write while one was

void tellUnsaved()
{
    MessageBox box;
    if (settingsWithheld()) {
        box.setText(QCoreApplication::translate("Vexilo_Windows", "Warning"),
                    FirstRunFile::withheldText(settingsPath()));
    } else {
        // The main window's texts: one message, one translation.
        box.setText(
            QCoreApplication::translate("Vexilo_Windows", "Prompt"),
            QCoreApplication::translate("Vexilo_Windows", "The settings could not be saved to %1!")
                .arg(QDir::toNativeSeparators(settingsPath())));
    }
    box.exec();
}

} // namespace

void promptUnsaved()
{
    if (unsavedHolders > 0) {
        unsavedNoted = true;
        return;
    }
    tellUnsaved();
}

UnsavedOnce::UnsavedOnce()
{
    ++unsavedHolders;
}

UnsavedOnce::~UnsavedOnce()
{
    if (--unsavedHolders > 0 || !unsavedNoted)
        return;
    unsavedNoted = false;
    tellUnsaved();
}

int sendCodes(const QString &commandCode, const QString &dataCode, EmptyCode rule, int targetType)
{
    if (rule == EmptyCode::Skip && (commandCode.isEmpty() || dataCode.isEmpty()))
        return 0;
    return mainCom.sendComList(
        mainCom.getSpliceInstruction(commandCode, dataCode, false, targetType), 50, false);
}

int sendNames(const QString &command, const QString &data, EmptyCode rule, int targetType)
{
    return sendCodes(commandCode(command), commandCode(data), rule, targetType);
}

int sendFrame(const SendRows::Frame &frame, int targetType)
{
    return mainCom.sendComList(
        mainCom.getSpliceInstruction(frame.command, frame.data, frame.perScreen,
                                     frame.target ? frame.target : targetType),
        frame.pause, false);
}

int sendPlan(const SendRows::Plan &plan, int targetType)
{
    int written = 0;
    for (const SendRows::Frame &frame : plan.frames)
        written += sendFrame(frame, targetType);
    return written;
}

const SendRow *findRow(const QObject *sender, const SendRow *rows, int count)
{
    if (!sender)
        return nullptr;
    return SendRows::find(sender->objectName(), rows, rows + count);
}

const SendRow *findRow(const QObject *sender, std::initializer_list<SendRow> rows)
{
    return findRow(sender, rows.begin(), int(rows.size()));
}

int sendRow(const SendRow &row, EmptyCode rule, int targetType)
{
    SendRows::FormState state;
    state.keepEmpty = rule == EmptyCode::Send;
    return sendPlan(SendRows::plan(row, state), targetType);
}

int sendForSender(const QObject *sender, const SendRow *rows, int count, EmptyCode rule,
                  int targetType)
{
    const SendRow *row = findRow(sender, rows, count);
    if (!row)
        return -1;
    return sendRow(*row, rule, targetType);
}

int sendForSender(const QObject *sender, std::initializer_list<SendRow> rows, EmptyCode rule,
                  int targetType)
{
    return sendForSender(sender, rows.begin(), int(rows.size()), rule, targetType);
}

} // namespace WindowFrame
