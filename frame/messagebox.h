#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

#include <QDialog>
#include <QFontMetrics>
#include <QRect>
#include <QSize>

namespace Ui {
class MessageBox;
}

// The console's modal prompt: a frameless box with a title, one centred
// message and "OK". OK, the close button, Esc and Ctrl+S all close it.
class MessageBox : public QDialog
{
    Q_OBJECT

public:
    explicit MessageBox(QWidget *parent = nullptr);
    ~MessageBox() override;

    void setText(const QString &title, const QString &text);
    // The message as given to setText.
    QString text() const { return message; }

protected:
    void changeEvent(QEvent *event) override;

private:
    static QString breakable(const QString &text, const QFontMetrics &metrics, int width);
    void balanceLines();
    void fitHeight();

    Ui::MessageBox *ui;
    QString message;
    QRect textArea; // where the form puts the message
    // The form's own size, OK button and message page height, which a long
    // message enlarges.
    QSize formSize;
    QRect okArea;
    int mainHeight = 0;
};

#endif // MESSAGEBOX_H
