#include "features/aboutdialog.h"

#include "console/windowframe.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("AboutDialog"));
    resize(229, 176);
    QWidget *body = frame.body;

    nameLabel = new QLabel(body);
    nameLabel->setAlignment(Qt::AlignCenter);
    versionLabel = new QLabel(body);
    versionLabel->setAlignment(Qt::AlignCenter);
    upBox = new QCheckBox(body);
    upBox->setObjectName(QStringLiteral("upCheck"));
    upBox->setChecked(true);

    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(nameLabel);
    bodyLayout->addWidget(versionLabel);
    bodyLayout->addWidget(upBox, 0, Qt::AlignRight);

    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
    connect(upBox, &QCheckBox::stateChanged, this, [this](int state) { upEnabled = state != 0; });
}

bool AboutDialog::isUpCheck() const
{
    return upEnabled;
}

void AboutDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void AboutDialog::retranslate()
{
    frame.title->setText(tr("About"));
    nameLabel->setText(tr("Tiled Wall Steward"));
    versionLabel->setText(tr("Version 2.5"));
    upBox->setText(tr("Up"));
}
