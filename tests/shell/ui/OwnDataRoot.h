#pragma once

// A test over a data folder of its own, with the settings a new database has there.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/SettingsFileUnit.h"
#include "support/ScriptedDialogs.h"

class OwnDataRoot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        SetDataRoot(root.path() + QLatin1Char('/'));
        SystemSettingsRecord = TSystemSettings();
        LoadSystemSettings(SystemSettingsRecord);
        stored = SystemSettingsRecord;
    }
    void TearDown() override { SetDataRoot(QString()); }

    // The settings as the file holds them.
    TSystemSettings onFile()
    {
        TSystemSettings settings;
        LoadSystemSettings(settings);
        return settings;
    }

    QTemporaryDir root;
    ScriptedDialogs dialogs;
    TSystemSettings stored; // as the file held them at the start
};
