#pragma once

// Stands in for the report windows while it lives: the set-up window answers with Setup (the
// preview, a printer or a file), the preview keeps the document it was shown, the options dialog
// answers OptionsResult and no printer is known. The windows installed before come back after.
//
//     ScriptedReportWindows windows;
//     windows.Setup.Destination = ReportDestination::File;
//     windows.Setup.FileName = dir.filePath(QStringLiteral("list.pdf"));

#include <functional>

#include "reports/DmReportsUnit.h"

class ScriptedReportWindows : public TReportWindows
{
public:
    ScriptedReportWindows() : m_previous(SetReportWindows(this)) {}
    ~ScriptedReportWindows() override { SetReportWindows(m_previous); }
    ScriptedReportWindows(const ScriptedReportWindows &) = delete;
    ScriptedReportWindows &operator=(const ScriptedReportWindows &) = delete;

    TPrintSetup Setup;
    int OptionsResult = 1;
    std::shared_ptr<ReportDocument> Previewed;
    std::function<void()> OnPreview; // runs while the preview is shown, the print still under way
    int SetupsShown = 0;
    TReportType OptionsShownFor = NonReport; // the report type of the last options dialog

    bool runPrintSetup(TPrintSetup &setup) override
    {
        ++SetupsShown;
        setup = Setup;
        return true;
    }
    void beginStatus() override {}
    bool updateStatus(const QString &) override { return true; }
    void endStatus() override {}
    void showPreview(const std::shared_ptr<ReportDocument> &doc) override
    {
        Previewed = doc;
        if (OnPreview)
            OnPreview();
    }
    int showReportOptions(TReportType type) override
    {
        OptionsShownFor = type;
        return OptionsResult;
    }
    bool hasPrinter() override { return false; }
    bool printDocument(const ReportDocument &, const PrintOptions &, QString *error) override
    {
        if (error)
            *error = QStringLiteral("no printer");
        return false;
    }

private:
    TReportWindows *m_previous = nullptr;
};
