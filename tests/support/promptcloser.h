#ifndef PROMPTCLOSER_H
#define PROMPTCLOSER_H

#include <QObject>
#include <QStringList>
#include <QTimer>

// Watches for the console's modal prompt boxes, notes the title and message
// of each and closes it, so that a test can run code that prompts.
class PromptCloser : public QObject
{
    Q_OBJECT

public:
    PromptCloser();

    QStringList titles;
    QStringList texts;

private:
    void poll();
    QTimer m_timer;
};

#endif // PROMPTCLOSER_H
