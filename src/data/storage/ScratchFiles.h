#pragma once

// Files that a job writes before they are whole (a backup being written, a restored copy being
// checked, a year template being built). They carry a name no year or backup can have and are
// held, by an advisory lock, for as long as their job lives: a scratch file that nobody holds
// is a leftover of a job that was killed, and the next start or backup removes it.

#include <QString>

class ScratchFile
{
public:
    ScratchFile() = default;
    ~ScratchFile(); // removes the file and its journals unless it was published
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // Makes an empty scratch file in folder (mode 0600) and holds it; false with the reason.
    bool create(const QString &folder, QString *error);
    const QString &path() const { return m_path; }
    bool isHeld() const { return m_fd >= 0; }

    // The file now lives on under another name (renamed by the caller): nothing to remove.
    void published();
    // Removes the file and its journals now.
    void discard();

private:
    void release();

    QString m_path;
    int m_fd = -1;
};

// True for the name of a scratch file or of one of its journals.
bool IsScratchFileName(const QString &fileName);

// Removes from folder the scratch files that no living job holds, with their journals, and
// journals whose scratch file is gone. Returns how many files went; files of living jobs stay.
int RemoveDeadScratchFiles(const QString &folder);
