#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

#include "features/titlebar.h"

#include <QDialog>

class QCheckBox;
class QLabel;

// The about box: product name and version, and the "Up" option, which makes
// the main window's input select address the whole selected block at once.
// The option is not kept between runs yet.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

    // The "Up" option; on until the operator unticks it.
    bool isUpCheck() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
    QLabel *nameLabel;
    QLabel *versionLabel;
    QCheckBox *upBox;
    bool upEnabled = true;
};

#endif // ABOUTDIALOG_H
