/*
 * Passes show and close calls from a scope object to one shared handler, which each scope captures
 * when it is built.
 */
#include "data/ProgressWindow.h"

namespace {
ProgressHandler *g_progressHandler = nullptr;
}

ProgressHandler *SetProgressHandler(ProgressHandler *handler)
{
    ProgressHandler *previous = g_progressHandler;
    g_progressHandler = handler;
    return previous;
}

ProgressWindowScope::ProgressWindowScope(const QString &caption, const QString &prompt)
    : m_handler(g_progressHandler)
{
    if (m_handler)
        m_handler->showProgress(caption, prompt);
}

ProgressWindowScope::~ProgressWindowScope()
{
    close();
}

void ProgressWindowScope::close()
{
    // Clearing the pointer afterwards makes a second close, such as the destructor's, do nothing.
    if (m_handler)
        m_handler->closeProgress();
    m_handler = nullptr;
}
