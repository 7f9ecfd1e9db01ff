#pragma once
// The template designer for office users, opened by the report runner in design mode.
//  - Document templates: a rich-text editor with a palette of merge fields (main dataset,
//    extra datasets such as "Company", variables). A field is inserted as one unbreakable
//    object in the text and written back as "{{...}}" when the template is saved.
//  - List templates: a form of columns (field, caption, width, alignment, format, total),
//    group-by fields, paper and orientation, and title lines.
// Both show a live preview over a copy of the report's data, refreshed shortly after an edit.
// "Simpan" writes the template file and keeps the previous file as NAME.tqr.bak.
// The window keeps its own copy of the data, so it outlives the runner that opened it.

#include "report/layout/MergeFields.h"
#include "report/template/ReportTemplate.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTextEdit;
class QTimer;
class TReportDataCopy;
class TReportPreview;

class TReportDesigner : public QMainWindow {
    Q_OBJECT
public:
    // templateFile: the .tqr file (missing: a new template of kind newBody).
    TReportDesigner(const QString &templateFile, NReportBody newBody, const TReportSources &sources,
                    QWidget *parent = nullptr);
    ~TReportDesigner() override;

    QString TemplateFile() const { return FFile; }
    bool IsList() const { return FTemplate.Body == NReportBody::List; }
    // The template as the form shows it now.
    TReportTemplate CurrentTemplate() const;

    // Inserts a merge field (text between the braces) at the cursor of the document, or adds a
    // column for a main dataset field in a list.
    void InsertField(const QString &name);
    void AddColumn(const QString &field);
    // Writes the template (backup of the previous file first); false with a message in error.
    bool Save(QString *error = nullptr);
    // True after an edit that is not saved yet.
    bool Modified() const { return FModified; }
    // Lays the current template out into the preview now.
    void RefreshPreview();

    // Converts editor text with field objects to template HTML and back.
    static QString DocumentHtml(const QTextEdit *editor);
    static void SetDocumentHtml(QTextEdit *editor, const QString &html);

    QListWidget *lstFields = nullptr;
    QPushButton *btnInsert = nullptr;
    QStackedWidget *pnlEditor = nullptr;
    QTextEdit *edtDocument = nullptr;
    QTableWidget *tblColumns = nullptr;
    QPushButton *btnAddColumn = nullptr;
    QPushButton *btnDeleteColumn = nullptr;
    QLineEdit *edtGroups = nullptr;
    QComboBox *cmbPaper = nullptr;
    QComboBox *cmbOrientation = nullptr;
    QPlainTextEdit *edtTitleLines = nullptr;
    QAction *actSave = nullptr;
    TReportPreview *Preview = nullptr;
    QSplitter *FSplitter = nullptr;
    QTimer *tmrPreview = nullptr;

protected:
    // Unsaved edits: the user is asked whether to save them first.
    void closeEvent(QCloseEvent *event) override;

private:
    bool FModified = false;
    QString FFile;
    TReportTemplate FTemplate;
    TReportSources FSources;
    std::unique_ptr<TReportDataCopy> FMain;
    std::vector<std::unique_ptr<TReportDataCopy>> FExtras;

    void CopySources(const TReportSources &sources);
    void BuildWindow();
    QWidget *BuildDocumentPage();
    QWidget *BuildListPage();
    void FillPalette();
    void LoadIntoForm();
    void AddColumnRow(const TListColumn &column);
    void Edited();
    void PaletteActivated(QListWidgetItem *item);
    void SaveClicked();
};
