#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

#include <QDialog>

namespace Ui {
class AboutDialog;
}

// The about box: product name and version, the version query, and the "Up"
// option, which makes the main window's input select address the whole
// selected block at once. The option is kept in the About group.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    // The "Up" option; the main window asks at every input select, also
    // while the box is hidden.
    bool isUpCheck() const;

public slots:
    // Esc ends the dialog without a close event; the option is saved then
    // too.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void sendInstructionOperation();
    void updateUpStatus(int status);

private:
    void initWindowStyle();
    void initConnections();
    void loadSettings();
    void saveSettings();

    Ui::AboutDialog *ui;
    bool upEnabled = true;
};

#endif // ABOUTDIALOG_H
