#pragma once

// The program's user guide: chapters written in a light markup, laid out right to left on A4
// pages with the program's fonts, written as a PDF with the table from each window's help page
// number to the page of the guide that describes the window.
//
// Markup of a chapter file (guide/text/*.txt, read in name order):
//   # Title            a chapter, on a page of its own     ## Title / ### Title   a section
//   @help 155 134      the windows' help page numbers that open the heading above
//   - text             a list item                         ![caption](file.png)   a picture
//   **text**           bold                                a blank line ends a paragraph

#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;
class QPagedPaintDevice;
class QTextDocument;

struct GuideHeading
{
    QString Title;
    int Level = 1;
    QList<int> HelpPages;
    int Page = 0; // 1-based page of the guide, once laid out
};

class GuideBook
{
public:
    GuideBook();
    ~GuideBook();

    // Reads folder/text/*.txt and the pictures they name from folder/pictures; false with the reason.
    bool Load(const QString &folder, QString *error);
    // Lays the guide out for the device's page, margins and resolution.
    void Layout(QPagedPaintDevice *device);
    int PageCount() const;
    // Paints page (1-based) with the painter's origin at the page's printable top left.
    void PaintPage(QPainter &painter, int page) const;
    const QList<GuideHeading> &Headings() const { return m_headings; }
    // Window help page number -> page of the guide; 1 (the first page) always opens the contents.
    QMap<int, int> HelpPageTable() const;
    // The size of a laid-out page body in device pixels and the device's resolution.
    QSizeF BodySize() const { return m_body; }
    int Resolution() const { return m_resolution; }

    // Lays out and writes the PDF; false with the reason. The layout stays for PaintPage.
    bool WritePdf(const QString &path, QString *error);

private:
    QString html(bool withPageNumbers) const;
    void layoutOnce(bool withPageNumbers);

    QString m_folder;
    QStringList m_lines;
    QList<GuideHeading> m_headings;
    std::unique_ptr<QTextDocument> m_doc;
    QPagedPaintDevice *m_device = nullptr;
    std::unique_ptr<QPdfWriter> m_writer; // the device of the layout: alive as long as it
    QSizeF m_body;
    qreal m_footer = 0;
    int m_resolution = 96;
};

// The table as the program reads it: section [Pages], "help number=guide page" a line.
bool WriteHelpPageTable(const QMap<int, int> &table, const QString &path, QString *error);

// The frame pictures behind the tip of the day, Frame (1).jpg .. Frame (count).jpg in folder: the
// program's windows as the guide pictures them (pictures/*.png), in turn, each in a frame.
bool WriteTipFrames(const QString &pictures, const QString &folder, int count, QString *error);
