/*
 * Shows a template editor window that works on its own copy of the report's data. A document
 * template is edited as rich text in which each merge field is a single drawn object; a list
 * template is edited through a form and a column table. Every edit sets the modified flag and
 * restarts a single-shot timer. When the timer fires, the preview is laid out again from
 * CurrentTemplate, which builds a template from the form on top of the loaded one. Save writes
 * that template into the office's copy in the database. Restore deletes the office copy and
 * reloads the shipped template into the form.
 */
#include "report/designer/ReportDesigner.h"

#include "report/data/ReportData.h"
#include "report/layout/ReportLayout.h"
#include "report/widgets/ReportPreview.h"
#include "report/widgets/WindowFit.h"
#include "auth/User.h"
#include "db/KvDB.h"
#include "docs/OfficeTemplates.h"
#include "util/Messages.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextObjectInterface>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// A copy of a report dataset: values and the texts the screens show, so the designer's preview
// looks like the real report and does not depend on the caller's datasets staying alive.
class TReportDataCopy : public TReportData {
public:
    // A null source gives a copy with no fields and no rows. Otherwise every row is read once,
    // here, so later reads never touch the source.
    explicit TReportDataCopy(const TReportData *data)
    {
        if (!data)
            return;
        FFields = data->FieldNames();
        for (int row = 0; row < data->RowCount(); ++row) {
            QVariantList values;
            QStringList texts;
            for (int field = 0; field < FFields.size(); ++field) {
                values << data->Value(row, field);
                texts << data->DisplayText(row, field);
            }
            FValues << values;
            FTexts << texts;
        }
    }
    QStringList FieldNames() const override { return FFields; }
    int RowCount() const override { return int(FValues.size()); }
    QVariant Value(int row, int field) const override { return Cell(FValues, row, field); }
    QString DisplayText(int row, int field) const override { return Cell(FTexts, row, field).toString(); }

private:
    QStringList FFields;
    QList<QVariantList> FValues;
    QList<QStringList> FTexts;

    // Any row or field out of range gives an invalid QVariant, which DisplayText turns into empty
    // text.
    template <typename TRows>
    static QVariant Cell(const TRows &rows, int row, int field)
    {
        if (row < 0 || row >= rows.size() || field < 0 || field >= rows.at(row).size())
            return QVariant();
        return rows.at(row).at(field);
    }
};

namespace {

// A merge field inside the editor's text: one object character carrying the field's name,
// drawn as a framed "{{name}}", so the cursor and deletion treat it as a single unit.
constexpr int FieldObjectType = QTextFormat::UserObject + 1;
// The text property on a field object's character format that holds the field's name.
constexpr int FieldNameProperty = QTextFormat::UserProperty + 1;
// Each edit restarts the timer, so the preview is rebuilt once typing has paused for this long.
constexpr int PreviewDelayMs = 500;

// The column indexes of tblColumns, in the order of its header labels. ccCount is the number of
// columns.
enum NColumnCell { ccField, ccCaption, ccWidth, ccAlign, ccFormat, ccTotal, ccCount };

class TFieldObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    // The same "{{name}}" text that DocumentHtml writes back into the saved HTML.
    static QString Label(const QTextFormat &format)
    {
        return "{{" + format.property(FieldNameProperty).toString() + "}}";
    }
    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        const QFontMetricsF metrics(format.toCharFormat().font());
        // Four pixels are added to the label's width to make room for the frame.
        return QSizeF(metrics.horizontalAdvance(Label(format)) + 4, metrics.height());
    }
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        // The painter's state is saved and restored so the pen and font set here do not carry over
        // into the text drawn after the object.
        painter->save();
        painter->setPen(QColor(0x1f, 0x4e, 0x9c));
        painter->fillRect(rect, QColor(0xe3, 0xec, 0xfa));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->setFont(format.toCharFormat().font());
        painter->drawText(rect, Qt::AlignCenter, Label(format));
        painter->restore();
    }
};

void InsertFieldObject(QTextCursor &cursor, const QString &name)
{
    // Starts from the cursor's format, so the object takes the surrounding font. Inserting
    // replaces any selection, which SetDocumentHtml relies on to swap a matched "{{...}}" for an
    // object.
    QTextCharFormat format = cursor.charFormat();
    format.setObjectType(FieldObjectType);
    format.setProperty(FieldNameProperty, name);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

QString AlignName(Qt::Alignment align)
{
    // Right is tested before centre, and any other alignment is given as "kiri".
    if (align & Qt::AlignRight)
        return "kanan";
    if (align & Qt::AlignHCenter)
        return "tengah";
    return "kiri";
}

Qt::Alignment AlignFromName(const QString &name)
{
    // Compares exactly; the caller lowercases the cell, and any unknown text gives Qt::AlignLeft.
    if (name == "kanan")
        return Qt::AlignRight;
    if (name == "tengah")
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

QString TotalName(NTotalKind total)
{
    // NTotalKind::None maps to empty text, and TotalFromName maps any unknown text back to None.
    return total == NTotalKind::Sum ? "sum" : total == NTotalKind::Count ? "count" : QString();
}

NTotalKind TotalFromName(const QString &name)
{
    return name == "sum" ? NTotalKind::Sum : name == "count" ? NTotalKind::Count : NTotalKind::None;
}

QString CellText(const QTableWidget *table, int row, int column)
{
    // A cell that was never filled has no item and reads as empty.
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

TReportDesigner::TReportDesigner(const QString &fileName, const TReportSources &sources, TKvDB *db, QWidget *parent)
    : QMainWindow(parent), FFileName(fileName), FDb(db ? db : KvDB())
{
    // Found first: a template found nowhere opens no window.
    FFound = FindReportTemplate(fileName, FDb);
    FTemplate = ParseFoundTemplate(FFound);
    // The window deletes itself when closed, so holders must not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before BuildWindow, because FillPalette reads FMain and FSources.
    CopySources(sources);
    BuildWindow();
    LoadIntoForm();
    // Connected only after LoadIntoForm, so filling the form at start-up does not count as an
    // edit.
    ConnectEdits();
    RefreshPreview();
    FitWindowToScreen(this, QSize(1100, 700));
    // The page preview gets the larger share: the form and the field list scroll, a page
    // narrowed to a sliver cannot be read.
    const int w = FSplitter->width() > 100 ? FSplitter->width() : width();
    // Example: a width of 1000 gives the panes 180, 370 and 450.
    FSplitter->setSizes({w * 18 / 100, w * 37 / 100, w * 45 / 100});
}

TReportDesigner::~TReportDesigner() = default;

void TReportDesigner::CopySources(const TReportSources &sources)
{
    // The window keeps working after the caller's datasets are gone, because it reads only these
    // copies.
    FMain = std::make_unique<TReportDataCopy>(sources.Main);
    FSources.Main = FMain.get();
    FSources.Alias = sources.Alias;
    FSources.VariableNames = sources.VariableNames;
    FSources.VariableValues = sources.VariableValues;
    for (const auto &[name, data] : sources.Datasets) {
        FExtras.push_back(std::make_unique<TReportDataCopy>(data));
        // Each copy sits in its own unique_ptr, so the pointers stored in FSources stay valid as
        // FExtras grows.
        FSources.Datasets.append({name, FExtras.back().get()});
    }
}

void TReportDesigner::BuildWindow()
{
    auto *toolBar = addToolBar(QStringLiteral("Desain"));
    actSave = toolBar->addAction(QStringLiteral("Simpan"), this, &TReportDesigner::SaveClicked);
    actSave->setObjectName("actSave");
    actSave->setShortcut(QKeySequence::Save);
    actRestore = toolBar->addAction(QStringLiteral("Kembalikan ke bawaan"), this, &TReportDesigner::RestoreClicked);
    actRestore->setObjectName("actRestore");
    // Closing goes through closeEvent, which offers to save unsaved edits.
    toolBar->addAction(QStringLiteral("Tutup"), this, &QWidget::close);

    auto *splitter = new QSplitter(this);
    splitter->setObjectName("splMain");
    FSplitter = splitter;
    setCentralWidget(splitter);

    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(new QLabel(QStringLiteral("Field data"), left));
    lstFields = new QListWidget(left);
    lstFields->setObjectName("lstFields");
    leftLayout->addWidget(lstFields, 1);
    // This text is set again by LoadIntoForm when the template's kind changes after a restore.
    btnInsert = new QPushButton(IsList() ? QStringLiteral("Tambah Kolom") : QStringLiteral("Sisipkan"), left);
    btnInsert->setObjectName("btnInsert");
    leftLayout->addWidget(btnInsert);
    FillPalette();
    connect(lstFields, &QListWidget::itemDoubleClicked, this, &TReportDesigner::PaletteActivated);
    // A null current item, meaning an empty palette, inserts nothing.
    connect(btnInsert, &QPushButton::clicked, this, [this] { PaletteActivated(lstFields->currentItem()); });

    pnlEditor = new QStackedWidget(splitter);
    pnlEditor->addWidget(BuildDocumentPage());
    pnlEditor->addWidget(BuildListPage());
    // The order of addWidget fixes the indexes: 0 is the document editor and 1 is the list form.
    pnlEditor->setCurrentIndex(IsList() ? 1 : 0);

    Preview = new TReportPreview(splitter);
    Preview->setObjectName("Preview");
    // The panes start at a ratio of 1:3:3; the constructor then sets the real sizes.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 3);

    tmrPreview = new QTimer(this);
    tmrPreview->setSingleShot(true);
    tmrPreview->setInterval(PreviewDelayMs);
    connect(tmrPreview, &QTimer::timeout, this, &TReportDesigner::RefreshPreview);
}

QWidget *TReportDesigner::BuildDocumentPage()
{
    edtDocument = new QTextEdit;
    edtDocument->setObjectName("edtDocument");
    edtDocument->setAcceptRichText(true);
    // The handler is parented to the editor, so it lives as long as the document that draws
    // through it.
    auto *handler = new TFieldObject(edtDocument);
    edtDocument->document()->documentLayout()->registerHandler(FieldObjectType, handler);
    return edtDocument;
}

QWidget *TReportDesigner::BuildListPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    cmbPaper = new QComboBox(page);
    cmbPaper->setObjectName("cmbPaper");
    cmbPaper->addItems({"A4", "F4"});
    cmbOrientation = new QComboBox(page);
    cmbOrientation->setObjectName("cmbOrientation");
    // Index 1 is read as landscape by CurrentTemplate and LoadIntoForm.
    cmbOrientation->addItems({"Tegak", "Mendatar"});
    edtGroups = new QLineEdit(page);
    edtGroups->setObjectName("edtGroups");
    edtGroups->setPlaceholderText(QStringLiteral("field, field"));
    edtTitleLines = new QPlainTextEdit(page);
    edtTitleLines->setObjectName("edtTitleLines");
    edtTitleLines->setMaximumHeight(70);
    form->addRow(QStringLiteral("Kertas"), cmbPaper);
    form->addRow(QStringLiteral("Orientasi"), cmbOrientation);
    form->addRow(QStringLiteral("Kelompok"), edtGroups);
    form->addRow(QStringLiteral("Judul"), edtTitleLines);
    layout->addLayout(form);

    tblColumns = new QTableWidget(0, ccCount, page);
    tblColumns->setObjectName("tblColumns");
    tblColumns->setHorizontalHeaderLabels(
        {"Field", "Judul Kolom", "Lebar (mm)", "Rata (kiri/tengah/kanan)", "Format", "Total (sum/count)"});
    tblColumns->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(tblColumns, 1);
    auto *buttons = new QHBoxLayout;
    btnAddColumn = new QPushButton(QStringLiteral("Tambah Kolom"), page);
    btnAddColumn->setObjectName("btnAddColumn");
    btnDeleteColumn = new QPushButton(QStringLiteral("Hapus Kolom"), page);
    btnDeleteColumn->setObjectName("btnDeleteColumn");
    buttons->addWidget(btnAddColumn);
    buttons->addWidget(btnDeleteColumn);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnAddColumn, &QPushButton::clicked, this, [this] { PaletteActivated(lstFields->currentItem()); });
    // Acts only when a row is selected; Edited is called directly to mark the change and schedule
    // the preview.
    connect(btnDeleteColumn, &QPushButton::clicked, this, [this] {
        if (tblColumns->currentRow() >= 0) {
            tblColumns->removeRow(tblColumns->currentRow());
            Edited();
        }
    });
    return page;
}

void TReportDesigner::FillPalette()
{
    // The list shows the braced text, while UserRole holds the bare name that InsertField
    // receives.
    auto add = [this](const QString &name) {
        auto *item = new QListWidgetItem("{{" + name + "}}", lstFields);
        item->setData(Qt::UserRole, name);
    };
    // Example: with alias A, the main field kode is listed as "{{A.kode}}" and inserted as
    // "A.kode". With no alias the field name stands alone.
    const QString prefix = FSources.Alias.isEmpty() ? QString() : FSources.Alias + ".";
    for (const QString &field : FMain->FieldNames())
        add(prefix + field);
    for (const auto &[name, data] : FSources.Datasets)
        for (const QString &field : data->FieldNames())
            add(name + "." + field);
    for (const QString &name : FSources.VariableNames)
        add(name);
    // Page, Pages and Date always come last, after the variables.
    for (const char *name : {"Page", "Pages", "Date"})
        add(QString::fromLatin1(name));
    // Selecting the first entry lets the insert buttons work without a click in the list first.
    if (lstFields->count() > 0)
        lstFields->setCurrentRow(0);
}

void TReportDesigner::ShowOrigin()
{
    // Restore is offered only while an office copy is in use.
    const bool office = FFound.Origin == NTemplateOrigin::Office;
    setWindowTitle(QStringLiteral("Desain Laporan - ") + QFileInfo(FFound.Name).completeBaseName() +
                   (office ? QStringLiteral(" (template kantor)") : QStringLiteral(" (bawaan)")));
    actRestore->setEnabled(office);
}

void TReportDesigner::LoadIntoForm()
{
    ShowOrigin();
    pnlEditor->setCurrentIndex(IsList() ? 1 : 0);
    btnInsert->setText(IsList() ? QStringLiteral("Tambah Kolom") : QStringLiteral("Sisipkan"));
    // A document template fills only the editor and leaves the list form as it was.
    if (!IsList()) {
        SetDocumentHtml(edtDocument, FTemplate.Html);
        return;
    }
    // The blockers keep the reload from calling Edited; this matters when RestoreShipped calls
    // LoadIntoForm after the edits are connected.
    const QSignalBlocker paperBlock(cmbPaper), orientationBlock(cmbOrientation), groupsBlock(edtGroups),
        titleBlock(edtTitleLines), columnsBlock(tblColumns);
    // Other paper of a hand-written template (A3, Letter, custom) stays selectable as it is.
    int paper = cmbPaper->findText(FTemplate.Paper, Qt::MatchFixedString);
    if (paper < 0) {
        cmbPaper->addItem(FTemplate.Paper);
        paper = cmbPaper->count() - 1;
    }
    cmbPaper->setCurrentIndex(paper);
    cmbOrientation->setCurrentIndex(FTemplate.Landscape ? 1 : 0);
    QStringList groups;
    for (const TListGroup &g : FTemplate.Groups)
        groups << g.Field;
    // CurrentTemplate splits this text on commas again.
    edtGroups->setText(groups.join(", "));
    QStringList titles;
    for (const TReportTextLine &line : FTemplate.ReportHeader)
        titles << line.Text;
    // Only the text is shown; CurrentTemplate takes each line's alignment and style from the line
    // at the same index.
    edtTitleLines->setPlainText(titles.join('\n'));
    // Existing rows are cleared first, so a reload does not duplicate them.
    tblColumns->setRowCount(0);
    for (const TListColumn &c : FTemplate.Columns)
        AddColumnRow(c);
}

void TReportDesigner::ConnectEdits()
{
    // Both editors are connected whatever the template's kind; only the visible one can change.
    connect(edtDocument, &QTextEdit::textChanged, this, &TReportDesigner::Edited);
    connect(cmbPaper, &QComboBox::currentIndexChanged, this, &TReportDesigner::Edited);
    connect(cmbOrientation, &QComboBox::currentIndexChanged, this, &TReportDesigner::Edited);
    connect(edtGroups, &QLineEdit::textChanged, this, &TReportDesigner::Edited);
    connect(edtTitleLines, &QPlainTextEdit::textChanged, this, &TReportDesigner::Edited);
    connect(tblColumns, &QTableWidget::itemChanged, this, &TReportDesigner::Edited);
}

void TReportDesigner::AddColumnRow(const TListColumn &c)
{
    // Blocked so the six setItem calls do not fire itemChanged; a change made by the user calls
    // Edited itself.
    const QSignalBlocker block(tblColumns);
    const int row = tblColumns->rowCount();
    tblColumns->insertRow(row);
    const QStringList cells = {c.Field, c.Caption, QString::number(c.Width), AlignName(c.Align), c.Format,
                               TotalName(c.Total)};
    for (int i = 0; i < ccCount; ++i)
        tblColumns->setItem(row, i, new QTableWidgetItem(cells.at(i)));
}

void TReportDesigner::AddColumn(const QString &field)
{
    TListColumn column;
    column.Field = field;
    // Example: "#" becomes a column captioned "No", 10 mm wide; any other field is captioned with
    // its own name and is 30 mm wide.
    column.Caption = field == "#" ? QStringLiteral("No") : field;
    column.Width = field == "#" ? 10 : 30;
    AddColumnRow(column);
    Edited();
}

void TReportDesigner::InsertField(const QString &name)
{
    // A blank name is ignored.
    if (name.trimmed().isEmpty())
        return;
    if (IsList()) {
        // A column takes a field of the main dataset; the alias in front is not needed.
        QString field = name;
        const QString prefix = FSources.Alias + ".";
        // Example: with alias A, "A.kode" becomes "kode". A field of an extra dataset such as
        // "Company.x" stays whole.
        if (!FSources.Alias.isEmpty() && field.startsWith(prefix, Qt::CaseInsensitive))
            field = field.mid(prefix.size());
        AddColumn(field);
        return;
    }
    QTextCursor cursor = edtDocument->textCursor();
    InsertFieldObject(cursor, name);
    // The cursor is put back so it stands after the new object, and focus returns to the editor.
    edtDocument->setTextCursor(cursor);
    edtDocument->setFocus();
}

void TReportDesigner::PaletteActivated(QListWidgetItem *item)
{
    if (item)
        InsertField(item->data(Qt::UserRole).toString());
}

void TReportDesigner::Edited()
{
    // Restarting the timer merges a quick run of edits into a single preview refresh.
    FModified = true;
    tmrPreview->start();
}

void TReportDesigner::closeEvent(QCloseEvent *event)
{
    // Declining to save closes without saving. A failed save shows the error and keeps the window
    // open.
    if (FModified && Confirm(QStringLiteral("Simpan perubahan desain laporan?"))) {
        QString error;
        if (!Save(&error)) {
            ShowError(error);
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

QString TReportDesigner::DocumentHtml(const QTextEdit *editor)
{
    // Works on a clone, so the editor keeps its field objects. Each object becomes literal
    // "{{name}}" text that SetDocumentHtml can find again.
    std::unique_ptr<QTextDocument> copy(editor->document()->clone());
    const QString marker(QChar::ObjectReplacementCharacter);
    QTextCursor cursor(copy.get());
    // Each find starts at the cursor's position, which is the end of the last match or insertion.
    // The loop therefore moves forward and ends when find returns a null cursor.
    while (!(cursor = copy->find(marker, cursor)).isNull()) {
        QTextCharFormat format = cursor.charFormat();
        if (format.objectType() != FieldObjectType) {
            // the cursor's format is the one before the selection: look at the character itself
            QTextCursor one(copy.get());
            one.setPosition(cursor.selectionEnd());
            format = one.charFormat();
        }
        if (format.objectType() != FieldObjectType)
            continue;
        const QString text = "{{" + format.property(FieldNameProperty).toString() + "}}";
        // The object type and name are removed, so the inserted text is plain text in the
        // surrounding style.
        format.setObjectType(QTextFormat::NoObject);
        format.clearProperty(FieldNameProperty);
        cursor.insertText(text, format);
    }
    return copy->toHtml();
}

void TReportDesigner::SetDocumentHtml(QTextEdit *editor, const QString &html)
{
    // Blocked so loading does not mark the template as modified.
    const QSignalBlocker block(editor);
    editor->setHtml(html);
    // Matches "{{", then characters other than braces, then "}}".
    static const QRegularExpression field(QStringLiteral("\\{\\{([^{}]*)\\}\\}"));
    QTextDocument *document = editor->document();
    QTextCursor cursor(document);
    while (!(cursor = document->find(field, cursor)).isNull()) {
        const QString text = cursor.selectedText();
        // Example: "{{A.kode}}" gives the name "A.kode", cutting two characters from each end.
        InsertFieldObject(cursor, text.mid(2, text.size() - 4));
    }
    document->setModified(false);
}

TReportTemplate TReportDesigner::CurrentTemplate() const
{
    // Starting from the loaded template keeps every setting the form does not show.
    TReportTemplate t = FTemplate;
    if (!IsList()) {
        t.Html = DocumentHtml(edtDocument);
        return t;
    }
    t.Paper = cmbPaper->currentText();
    t.Landscape = cmbOrientation->currentIndex() == 1;
    QList<TListGroup> groups;
    // Empty pieces are skipped. A group whose field matches an old group's, ignoring case, is
    // replaced by the old group, keeping its header and footer. A new group gets the header
    // "{{field}}" and the footer "Jumlah".
    for (QString field : edtGroups->text().split(',', Qt::SkipEmptyParts)) {
        field = field.trimmed();
        if (field.isEmpty())
            continue;
        TListGroup group;
        group.Field = field;
        group.Header = "{{" + field + "}}";
        group.Footer = QStringLiteral("Jumlah");
        for (const TListGroup &old : FTemplate.Groups)
            if (old.Field.compare(field, Qt::CaseInsensitive) == 0)
                group = old;
        groups << group;
    }
    t.Groups = groups;
    // Title lines keep their alignment and style where the line is still there.
    QList<TReportTextLine> header;
    const QStringList lines = edtTitleLines->toPlainText().split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Only a blank last line is dropped. Example: "A\nB\n" gives two lines, while a blank line
        // between two others is kept.
        if (lines.at(i).trimmed().isEmpty() && i == lines.size() - 1)
            continue;
        TReportTextLine line = i < FTemplate.ReportHeader.size() ? FTemplate.ReportHeader.at(i)
                                                                  : TReportTextLine{QString(), Qt::AlignHCenter, QString()};
        line.Text = lines.at(i);
        header << line;
    }
    t.ReportHeader = header;
    QList<TListColumn> columns;
    for (int row = 0; row < tblColumns->rowCount(); ++row) {
        TListColumn c;
        c.Field = CellText(tblColumns, row, ccField);
        // Rows with an empty field cell are left out of the template.
        if (c.Field.isEmpty())
            continue;
        c.Caption = CellText(tblColumns, row, ccCaption);
        bool ok = false;
        // A comma is accepted as the decimal mark, so "12,5" gives 12.5. Text that does not parse,
        // or a width of 0 or less, gives 20.
        const double width = CellText(tblColumns, row, ccWidth).replace(',', '.').toDouble(&ok);
        c.Width = ok && width > 0 ? width : 20;
        c.Align = AlignFromName(CellText(tblColumns, row, ccAlign).toLower());
        c.Format = CellText(tblColumns, row, ccFormat);
        c.Total = TotalFromName(CellText(tblColumns, row, ccTotal).toLower());
        columns << c;
    }
    t.Columns = columns;
    return t;
}

void TReportDesigner::RefreshPreview()
{
    // Stopped so that a refresh already pending does not run a second time.
    tmrPreview->stop();
    TReportTemplate t = CurrentTemplate();
    // The style sheet is looked up beside the shipped file, even when an office copy is being
    // edited.
    ApplyFolderStyleSheet(t, FFound.ShippedFile);
    auto model = QSharedPointer<TPageModel>::create();
    try {
        TReportLayout layout(t, FSources);
        layout.LayoutAll(*model);
    } catch (const std::exception &) {
        // A half-edited template may not lay out; the preview keeps what it had.
        return;
    }
    // The preview is replaced only after the whole layout succeeds.
    Preview->SetModel(model);
}

TKvDB *TReportDesigner::Database(QString *error) const
{
    // A database that is present but not connected is refused in the same way as a missing one.
    if (FDb && FDb->Connected())
        return FDb;
    if (error)
        *error = QStringLiteral("Template kantor disimpan di database, tetapi tidak ada koneksi ke database.");
    return nullptr;
}

bool TReportDesigner::Save(QString *error)
{
    TKvDB *db = Database(error);
    if (!db)
        return false;
    const TReportTemplate t = CurrentTemplate();
    const TUser &user = CurrentUser();
    try {
        // The user's nama is recorded, or uname when nama is empty.
        WriteOfficeTemplate(*db, FFound.Name, t.ToJson(), user.nama.isEmpty() ? user.uname : user.nama);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    // The form's state becomes the loaded template only after the write succeeds; on failure
    // everything stays as it was.
    FTemplate = t;
    FFound.Origin = NTemplateOrigin::Office;
    FModified = false;
    // Refreshes the title and enables Restore, since an office copy now exists.
    ShowOrigin();
    return true;
}

bool TReportDesigner::RestoreShipped(QString *error)
{
    TKvDB *db = Database(error);
    if (!db)
        return false;
    // Checked before anything is removed, so a missing shipped file leaves the office copy in
    // place.
    if (!QFileInfo::exists(FFound.ShippedFile)) {
        if (error)
            *error = QStringLiteral("Template bawaan tidak ada: ") + FFound.Name;
        return false;
    }
    try {
        RemoveOfficeTemplate(*db, FFound.Name);
        // With the office copy gone, the search by the constructor's file name now finds the
        // shipped template.
        TFoundTemplate shipped = FindReportTemplate(FFileName, db);
        FTemplate = ParseFoundTemplate(shipped);
        // FFound is replaced only after the shipped template has been parsed.
        FFound = std::move(shipped);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    LoadIntoForm();
    FModified = false;
    RefreshPreview();
    return true;
}

void TReportDesigner::SaveClicked()
{
    QString error;
    // A failure message stays in the status bar; the success message clears after five seconds.
    if (!Save(&error))
        statusBar()->showMessage(QStringLiteral("Gagal menyimpan: ") + error);
    else
        statusBar()->showMessage(QStringLiteral("Tersimpan sebagai template kantor: ") + FFound.Name, 5000);
}

void TReportDesigner::RestoreClicked()
{
    // Nothing is removed unless the user confirms.
    if (!Confirm(QStringLiteral("Kembalikan template ini ke bawaan? Perubahan kantor pada template ini dihapus.")))
        return;
    QString error;
    if (!RestoreShipped(&error))
        statusBar()->showMessage(QStringLiteral("Gagal mengembalikan: ") + error);
    else
        statusBar()->showMessage(QStringLiteral("Template bawaan dipakai lagi: ") + FFound.Name, 5000);
}

#include "ReportDesigner.moc"
