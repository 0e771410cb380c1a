#include "config/joinsettingwindows.h"

#include "console/globals.h"
#include "console/windowframe.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "1" to "15": a screen is addressed by one hexadecimal digit per coordinate.
QComboBox *wallSizeBox(const char *objectName, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    for (int number = 1; number <= 15; ++number)
        box->addItem(QString::number(number));
    box->setCurrentIndex(2); // 3 by 3 until the main window sets the real size
    return box;
}

} // namespace

JoinSettingWindows::JoinSettingWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("JoinSettingWindows"));
    resize(370, 200);
    QWidget *body = frame.body;

    nameLabel = new QLabel(body);
    nameField = new QLineEdit(body);
    nameField->setObjectName(QStringLiteral("username_lb"));
    sizeLabel = new QLabel(body);
    rowBox = wallSizeBox("join_row_cb", body);
    rowLabel = new QLabel(body);
    columnBox = wallSizeBox("join_column_cb", body);
    columnLabel = new QLabel(body);
    okButton = new QPushButton(body);
    okButton->setObjectName(QStringLiteral("confirm_btn"));
    closeButton = new QPushButton(body);
    closeButton->setObjectName(QStringLiteral("close_btn"));

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(rowBox);
    sizeRow->addWidget(rowLabel);
    sizeRow->addWidget(columnBox);
    sizeRow->addWidget(columnLabel);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(closeButton);

    auto *bodyLayout = new QGridLayout(body);
    bodyLayout->addWidget(nameLabel, 0, 0, Qt::AlignRight);
    bodyLayout->addWidget(nameField, 0, 1);
    bodyLayout->addWidget(sizeLabel, 1, 0, Qt::AlignRight);
    bodyLayout->addLayout(sizeRow, 1, 1);
    bodyLayout->addLayout(buttonRow, 2, 0, 1, 2);

    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
    connect(okButton, &QPushButton::clicked, this, &JoinSettingWindows::confirmButton);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void JoinSettingWindows::setWallSize(int rows, int columns)
{
    rowBox->setCurrentIndex(rows - 1);
    columnBox->setCurrentIndex(columns - 1);
}

void JoinSettingWindows::setUserName(const QString &name)
{
    nameField->setText(name);
    nameField->selectAll();
    nameField->setFocus(Qt::OtherFocusReason);
}

void JoinSettingWindows::confirmButton()
{
    QHash<QString, QString> data;
    data.insert(QStringLiteral("joinrow"), rowBox->currentText());
    data.insert(QStringLiteral("joincolumn"), columnBox->currentText());
    // Set before the signal: the main window reads both texts in its slot.
    // logoPath stays as it is, since no other logo can be chosen here yet.
    titleText = nameField->text();
    emit senddata(data);
    close();
}

void JoinSettingWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void JoinSettingWindows::retranslate()
{
    frame.title->setText(tr("Splice Setting"));
    nameLabel->setText(tr("User name"));
    nameField->setPlaceholderText(tr("Please enter user name"));
    sizeLabel->setText(tr("Splice"));
    rowLabel->setText(tr("Row"));
    columnLabel->setText(tr("Column"));
    okButton->setText(tr("OK"));
    closeButton->setText(tr("Close"));
}
