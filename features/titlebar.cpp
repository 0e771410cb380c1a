/*
 * Gives a window a title row above an empty body, in a vertical layout with no spacing or margins,
 * and returns the title label, close button and body for the caller to fill. The row holds, left
 * to right, the icon label, a title label that takes the spare width and a close button fixed at
 * 30 x 28.
 */
#include "features/titlebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

TitleBar TitleBar::build(QWidget *window)
{
    auto *windowLayout = new QVBoxLayout(window);
    windowLayout->setSpacing(0);
    windowLayout->setContentsMargins(0, 0, 0, 0);

    auto *bar = new QWidget(window);
    bar->setObjectName(QStringLiteral("widget_title"));
    // A Maximum vertical policy keeps the bar at its hint height, so any extra height goes to the
    // body.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    bar->setMinimumHeight(28);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);

    // The skins draw the title icon as this label's background.
    auto *icon = new QLabel(bar);
    icon->setObjectName(QStringLiteral("title_ico"));
    icon->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    icon->setMinimumSize(30, 28);

    TitleBar parts;
    parts.title = new QLabel(bar);
    parts.title->setObjectName(QStringLiteral("label_title"));
    parts.title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    parts.title->setMinimumHeight(28);

    parts.closeButton = new QPushButton(bar);
    parts.closeButton->setObjectName(QStringLiteral("close_pbtn"));
    parts.closeButton->setFixedSize(30, 28);
    parts.closeButton->setIconSize(QSize(20, 20));

    barLayout->addWidget(icon);
    barLayout->addWidget(parts.title);
    barLayout->addWidget(parts.closeButton);

    parts.body = new QWidget(window);
    parts.body->setObjectName(QStringLiteral("widget_main"));

    windowLayout->addWidget(bar);
    windowLayout->addWidget(parts.body);
    return parts;
}
