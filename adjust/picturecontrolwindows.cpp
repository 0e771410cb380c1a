#include "adjust/picturecontrolwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PictureControlWindows::PictureControlWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("PictureControlWindows"));
    resize(420, 200);
    QWidget *body = frame.body;

    rangeTitle = new QLabel(body);
    rangeTitle->setObjectName(QStringLiteral("rangetitle_lb"));
    rangeLabel = new QLabel(body);
    rangeLabel->setObjectName(QStringLiteral("showrange_lb"));
    // Resetting is one of the picture commands, which are not sent from here
    // yet; the button only follows the link state.
    resetButton = new QPushButton(body);
    resetButton->setObjectName(QStringLiteral("reset_btn"));
    resetButton->setEnabled(false);

    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rangeTitle);
    rangeRow->addWidget(rangeLabel);
    rangeRow->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(resetButton);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addLayout(rangeRow);
    bodyLayout->addStretch();
    bodyLayout->addLayout(buttonRow);

    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void PictureControlWindows::setAdjustRange(const QString &first, const QString &last)
{
    // Concatenated, not filled in with arg(): a '%' in an entry stays text.
    rangeLabel->setText(first.mid(0, 1) + QLatin1Char(',') + first.mid(1, 1) + QLatin1String(" ~ ")
                        + last.mid(0, 1) + QLatin1Char(',') + last.mid(1, 1));
}

void PictureControlWindows::setResetEnabled(bool enabled)
{
    resetButton->setEnabled(enabled);
}

void PictureControlWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The range text is not translated and stays across a language change.
void PictureControlWindows::retranslate()
{
    frame.title->setText(tr("Picture control"));
    rangeTitle->setText(tr("Adjustment range"));
    resetButton->setText(tr("Reset"));
}
