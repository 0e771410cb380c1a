/*
 * Runs the about box: it gets the shared frameless window setup, sends the version query when the
 * look button is pressed, and keeps the "Up" option in upEnabled, which follows the check box. The
 * option is loaded from the About settings group when the dialog is built, and saved whenever the
 * dialog ends through done or is closed.
 */
#include "features/aboutdialog.h"
#include "ui_aboutdialog.h"

#include "frame/windowframe.h"

#include <QCloseEvent>

namespace {
const char *const group = "About";
const char *const upKey = "UpCheck";
} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) // see WindowFrame::initWindowStyle
    , ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    initWindowStyle();
    initConnections();
    // Loaded after the connections, so a setChecked that changes the box also updates upEnabled
    // through updateUpStatus.
    loadSettings();
}

AboutDialog::~AboutDialog()
{
    delete ui;
}

bool AboutDialog::isUpCheck() const
{
    return upEnabled;
}

void AboutDialog::initWindowStyle()
{
    upEnabled = true;
    WindowFrame::initWindowStyle(this, ui->close_pbtn);
}

void AboutDialog::initConnections()
{
    connect(ui->look_pbtn, &QPushButton::clicked, this, &AboutDialog::sendInstructionOperation);
    connect(ui->upCheck, &QCheckBox::stateChanged, this, &AboutDialog::updateUpStatus);
}

void AboutDialog::sendInstructionOperation()
{
    WindowFrame::sendNames(QStringLiteral("version"), QStringLiteral("update"),
                           WindowFrame::EmptyCode::Send);
}

void AboutDialog::updateUpStatus(int status)
{
    // A partially checked box counts as enabled.
    upEnabled = status != Qt::Unchecked;
}

void AboutDialog::loadSettings()
{
    const WindowFrame::StoredGroup stored { QLatin1String(group) };
    if (!stored.exists())
        return;
    // Only the two states the box writes mean something; anything else
    // leaves the form's state.
    const int state = stored.readEntry(QLatin1String(upKey)).toInt();
    if (state == Qt::Unchecked)
        ui->upCheck->setChecked(false);
    else if (state == Qt::Checked)
        ui->upCheck->setChecked(true);
}

void AboutDialog::saveSettings()
{
    WindowFrame::saveGroup(QLatin1String(group),
                           { { QLatin1String(upKey), int(ui->upCheck->checkState()) } });
}

void AboutDialog::done(int result)
{
    saveSettings();
    QDialog::done(result);
}

void AboutDialog::closeEvent(QCloseEvent *event)
{
    saveSettings();
    event->accept();
}

void AboutDialog::changeEvent(QEvent *event)
{
    // Events that onLanguageChange reports as not handled go on to QDialog.
    if (!WindowFrame::onLanguageChange(this, event, [this] { ui->retranslateUi(this); }))
        QDialog::changeEvent(event);
}
