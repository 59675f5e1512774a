#pragma once

// The business particulars: the single row of the owner and the business as the tax
// authority knows them, with the trade of the business.

#include "common/ui/FieldTable.h"

class QComboBox;
class QLabel;
class QToolButton;

extern const QString JobsCaption;

class TfrmJobs : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmJobs(QWidget *parent = nullptr);

    DBNavigator *DBNavJobs;
    QToolButton *BtnSelectCity;
    QLabel *LblCityName;
    // The trade list of the business kind (the service or the trading one).
    QComboBox *JobTypeBox() const;
    // The provinces offered: those of the chosen tax office (every province for none).
    void NarrowProvincesToOffice();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void afterAction(TNavigateBtn Button) override;

private:
    void ShowBandForPersonType();
};
