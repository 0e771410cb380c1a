#include "config/joinsettingwindows.h"

#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/messagebox.h"
#include "frame/wholecharacters.h"
#include "frame/windowframe.h"
#include "ui_joinsettingwindows.h"

#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>

namespace {

JoinSettingWindows::FilePicker &filePicker()
{
    static JoinSettingWindows::FilePicker picker;
    return picker;
}

} // namespace

JoinSettingWindows::JoinSettingWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::JoinSettingWindows)
{
    ui->setupUi(this);
    initWindowStyle();
    initConnections();
}

JoinSettingWindows::~JoinSettingWindows()
{
    delete ui;
    delete rowCompleter;
    delete columnCompleter;
}

void JoinSettingWindows::setFilePicker(FilePicker picker)
{
    filePicker() = std::move(picker);
}

void JoinSettingWindows::initWindowStyle()
{
    imagePath = logoPath;
    // The title is stored at most NameLength characters long.
    WholeCharacters::bound(ui->username_lb, WindowFrame::NameLength);
    rowCompleter = new QCompleter(ui->join_row_cb->model());
    columnCompleter = new QCompleter(ui->join_column_cb->model());
    ui->join_row_cb->setCompleter(rowCompleter);
    ui->join_column_cb->setCompleter(columnCompleter);
    // A screen is addressed by one hexadecimal digit per coordinate, so a
    // wall has 1 to 15 rows and columns; nothing else can be typed.
    const QRegExp wallSize(QStringLiteral("[1-9]|1[0-5]"));
    for (QComboBox *box : { ui->join_row_cb, ui->join_column_cb }) {
        box->setValidator(new QRegExpValidator(wallSize, box));
        WindowFrame::giveListView(box);
    }
    initFrame(ui->close_pbtn);
    GlobalObject::setLabelImage(ui->show_image, logoPath);
}

void JoinSettingWindows::initConnections()
{
    connect(ui->close_btn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->confirm_btn, &QPushButton::clicked, this, &JoinSettingWindows::confirmButton);
    connect(ui->pic_import_btn, &QPushButton::clicked, this, &JoinSettingWindows::pictureImport);
}

void JoinSettingWindows::setWallSize(int rows, int columns)
{
    ui->join_row_cb->setCurrentIndex(rows - 1);
    ui->join_column_cb->setCurrentIndex(columns - 1);
}

void JoinSettingWindows::setUserName(const QString &name)
{
    ui->username_lb->setText(name);
    ui->username_lb->selectAll();
    ui->username_lb->setFocus(Qt::OtherFocusReason);
}

// Each opening starts from the logo in use: an import that was not
// confirmed is forgotten.
void JoinSettingWindows::showEvent(QShowEvent *event)
{
    imagePath = logoPath;
    GlobalObject::setLabelImage(ui->show_image, logoPath);
    QWidget::showEvent(event);
}

void JoinSettingWindows::pictureImport()
{
    const QString caption = tr("Open");
    const QString directory = QStringLiteral("/");
    const QString filter = QStringLiteral("Image Files(*.png *.jpg *.bmp)");
    imagePath = filePicker() ? filePicker()(this, caption, directory, filter)
                             : QFileDialog::getOpenFileName(this, caption, directory, filter);
    // Cancelled: back to the logo in use, in the preview too, so the preview
    // always shows what OK would apply.
    if (imagePath.isEmpty())
        imagePath = logoPath;
    GlobalObject::setLabelImage(ui->show_image, imagePath);
}

void JoinSettingWindows::confirmButton()
{
    const QString rows = ui->join_row_cb->currentText();
    const QString columns = ui->join_column_cb->currentText();
    int position = 0;
    QString rowText = rows;
    QString columnText = columns;
    const QValidator *validator = ui->join_row_cb->validator();
    if (validator->validate(rowText, position) != QValidator::Acceptable
        || validator->validate(columnText, position) != QValidator::Acceptable) {
        MessageBox box;
        box.setText(tr("Prompt"), tr("Rows and columns must be 1 to 15!"));
        box.exec();
        return;
    }
    QHash<QString, QString> data;
    data.insert(QStringLiteral("joinrow"), rows);
    data.insert(QStringLiteral("joincolumn"), columns);
    // Set before the signal: the main window reads both in its slot.
    titleText = ui->username_lb->text();
    logoPath = imagePath;
    emit senddata(data);
    close();
}

void JoinSettingWindows::fillSizeLists()
{
    QStringList numbers;
    for (int number = 1; number <= 15; ++number)
        numbers.append(QString::number(number));
    for (QComboBox *box : { ui->join_row_cb, ui->join_column_cb }) {
        box->clear();
        box->addItems(numbers);
    }
}

void JoinSettingWindows::retranslate()
{
    // The lists are refilled; a typed size stays as typed.
    const int row = ui->join_row_cb->currentIndex();
    const int column = ui->join_column_cb->currentIndex();
    const QString rowText = ui->join_row_cb->currentText();
    const QString columnText = ui->join_column_cb->currentText();
    ui->retranslateUi(this);
    fillSizeLists();
    ui->join_row_cb->setCurrentIndex(row);
    ui->join_column_cb->setCurrentIndex(column);
    ui->join_row_cb->setEditText(rowText);
    ui->join_column_cb->setEditText(columnText);
}
