/*
 * Polls every 20 ms for visible MessageBox top-level windows, records each one's title label and
 * text in titles and texts, then closes it.
 */
#include "promptcloser.h"

#include "frame/messagebox.h"

#include <QApplication>
#include <QLabel>

PromptCloser::PromptCloser()
{
    connect(&m_timer, &QTimer::timeout, this, &PromptCloser::poll);
    m_timer.start(20);
}

void PromptCloser::poll()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<MessageBox *>(widget);
        if (!box || !box->isVisible())
            continue;
        titles.append(box->findChild<QLabel *>("label_title")->text());
        texts.append(box->text()); // as given: the label may hold added break points
        box->close();
    }
}
