#pragma once
// The template designer for office users, opened by the report runner in design mode.
//  - Document templates: a rich-text editor with a palette of merge fields (main dataset,
//    extra datasets such as "Company", variables). A field is inserted as one unbreakable
//    object in the text and written back as "{{...}}" when the template is saved.
//  - List templates: a form of columns (field, caption, width, alignment, format, total),
//    group-by fields, paper and orientation, and title lines.
// Both show a live preview over a copy of the report's data, refreshed shortly after an edit.
// The designer opens the template the report prints (the office's copy when there is one, else
// the shipped file; report/template/TemplateFinder.h). "Simpan" stores the office's copy in the
// database, so every workstation of the office prints it; the shipped file is never written.
// "Kembalikan ke bawaan" removes the office's copy, so the shipped template prints again.
// The window keeps its own copy of the data, so it outlives the runner that opened it.

#include "report/layout/MergeFields.h"
#include "report/template/ReportTemplate.h"
#include "report/template/TemplateFinder.h"

#include <QMainWindow>
#include <QPointer>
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
class TKvDB;
class TReportDataCopy;
class TReportPreview;

class TReportDesigner : public QMainWindow {
    Q_OBJECT
public:
    // fileName: the report's template as the runner names it; db: the database of the office's
    // templates (KvDB() when null). A template found nowhere is an error (EInvError).
    TReportDesigner(const QString &fileName, const TReportSources &sources, TKvDB *db = nullptr,
                    QWidget *parent = nullptr);
    ~TReportDesigner() override;

    // The template's name ("KIR.tqr"), the key of the office's copy.
    QString TemplateName() const { return FFound.Name; }
    // Where the template in the form came from: the office's copy or the shipped file.
    NTemplateOrigin Origin() const { return FFound.Origin; }
    bool IsList() const { return FTemplate.Body == NReportBody::List; }
    // The template as the form shows it now.
    TReportTemplate CurrentTemplate() const;

    // Inserts a merge field (text between the braces) at the cursor of the document, or adds a
    // column for a main dataset field in a list.
    void InsertField(const QString &name);
    void AddColumn(const QString &field);
    // Stores the template as the office's copy; false with a message in error.
    bool Save(QString *error = nullptr);
    // Removes the office's copy and shows the shipped template again; false with a message in
    // error (no shipped template to go back to, no database).
    bool RestoreShipped(QString *error = nullptr);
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
    QAction *actRestore = nullptr; // "Kembalikan ke bawaan": enabled while the office has a copy
    TReportPreview *Preview = nullptr;
    QSplitter *FSplitter = nullptr;
    QTimer *tmrPreview = nullptr;

protected:
    // Unsaved edits: the user is asked whether to save them first.
    void closeEvent(QCloseEvent *event) override;

private:
    bool FModified = false;
    QString FFileName;
    QPointer<TKvDB> FDb; // the runner's database may close before this window
    TFoundTemplate FFound;
    TReportTemplate FTemplate;
    TReportSources FSources;
    std::unique_ptr<TReportDataCopy> FMain;
    std::vector<std::unique_ptr<TReportDataCopy>> FExtras;

    void CopySources(const TReportSources &sources);
    void BuildWindow();
    QWidget *BuildDocumentPage();
    QWidget *BuildListPage();
    void FillPalette();
    // Shows FTemplate in the form (no edit signals) and its origin (ShowOrigin).
    void LoadIntoForm();
    // The origin in the title; "Kembalikan ke bawaan" enabled for the office's copy only.
    void ShowOrigin();
    void ConnectEdits();
    TKvDB *Database(QString *error) const;
    void AddColumnRow(const TListColumn &column);
    void Edited();
    void PaletteActivated(QListWidgetItem *item);
    void SaveClicked();
    void RestoreClicked();
};
