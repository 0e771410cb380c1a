/*
 * Shared helpers for frame windows: the same frameless setup and centring as WindowChrome, INI
 * settings groups read and written through QSettings at configFilePath, a range check for stored
 * integers, and the sending of splice commands through mainCom. The send path runs sendForSender,
 * then findRow (matching the sender's object name), then sendNames (names to codes through
 * commandCode), then sendCodes, which builds the splice instruction and hands it to sendComList.
 */
#include "console/windowframe.h"

#include "console/globalobject.h"
#include "console/globals.h"
#include "link/commandtable.h"
#include "link/linkstate.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QWidget>

#include <memory>

namespace WindowFrame {

void initWindowStyle(QWidget *window, QPushButton *closeButton)
{
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setProperty("CanMove", true);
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

void giveListView(QComboBox *box)
{
    // The combo box takes ownership of the new view.
    box->setView(new QListView);
}

QString settingsPath()
{
    return configFilePath();
}

bool readGroup(const QString &group, const QStringList &keys, QVariantList *values)
{
    // Cleared first, so a false return always leaves values empty.
    values->clear();
    const QString path = settingsPath();
    if (!fileExists(path))
        return false;
    const auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (!settings->childGroups().contains(group, Qt::CaseSensitive))
        return false;
    settings->beginGroup(group);
    for (const QString &key : keys)
        values->append(settings->value(key, QVariant()));
    settings->endGroup();
    return true;
}

bool writeGroup(const QString &group, const Values &values)
{
    const auto settings = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
    settings->beginGroup(group);
    for (const auto &entry : values)
        settings->setValue(entry.first, entry.second);
    settings->endGroup();
    // Sync writes to disk now, so status reports the outcome of this write.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

int boundedInt(const QVariant &value, int low, int high, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // The range is inclusive: "300" with 0..255, or text that is not a number, gives fallback.
    if (!ok || number < low || number > high)
        return fallback;
    return number;
}

int sendCodes(const QString &commandCode, const QString &dataCode, EmptyCode rule, int targetType)
{
    // With Skip, an empty code sends nothing and yields 0; with Send, the instruction is built
    // even from empty codes.
    if (rule == EmptyCode::Skip && (commandCode.isEmpty() || dataCode.isEmpty()))
        return 0;
    return mainCom.sendComList(mainCom.getSpliceInstruction(commandCode, dataCode, false, targetType),
                               50, false);
}

int sendNames(const QString &command, const QString &data, EmptyCode rule, int targetType)
{
    return sendCodes(commandCode(command), commandCode(data), rule, targetType);
}

const SendRow *findRow(const QObject *sender, std::initializer_list<SendRow> rows)
{
    if (!sender)
        return nullptr;
    const QString name = sender->objectName();
    for (const SendRow &row : rows) {
        // An exact, case-sensitive match on the object name; the first matching row wins.
        if (name == QLatin1String(row.object))
            return &row;
    }
    return nullptr;
}

int sendForSender(const QObject *sender, std::initializer_list<SendRow> rows, EmptyCode rule,
                  int targetType)
{
    const SendRow *row = findRow(sender, rows);
    if (!row)
        return -1;
    return sendNames(QLatin1String(row->command), QLatin1String(row->data), rule, targetType);
}

} // namespace WindowFrame
