#pragma once

#include "records/result_record.h"
#include "school/roster.h"

#include <QAbstractListModel>
#include <QString>
#include <vector>

// A record of the results file as the teacher's record list holds it.
struct ListedRecord {
    qint32 number = 0; // 1-based record number in the file
    ResultRecord record;
};

// Every record of the file whose level is not 0, in record order. A missing file has none;
// a missing folder or a file that cannot be read throws platform::FileError.
std::vector<ListedRecord> readListedRecords(const QString &path);

// What a list line shows besides the record.
struct RecordListContext {
    TeacherRoster roster;
    QString schoolCode; // of this site; empty when the settings carry none
    QString siteName;
    int numberWidth = 4; // characters of the record number field
};

// The characters the record number takes: 4, or more when the file holds 10000 records or
// more, so that every number is shown whole and the lines stay aligned.
int recordNumberWidth(qint32 lastNumber);

// Whether a record was written at this site: its site code is the settings' code. With no
// code in the settings every record counts as another site's.
bool fromThisSite(const ResultRecord &record, const QString &schoolCode);

// One line of the list: number, date, clock time, level, result time, student number,
// name, grade label, then "++" and the site's name, or "他塾" for a record of another site.
QString recordListLine(const ListedRecord &listed, const RecordListContext &context);

// The list of the teacher's results browser, in record order; a line is written only when
// the view draws it.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRecords(std::vector<ListedRecord> records, RecordListContext context);
    const std::vector<ListedRecord> &records() const { return m_records; }
    const RecordListContext &context() const { return m_context; }

    // The row of the record with this number; -1 when it is not listed.
    int rowOfRecord(qint32 number) const;
    // After record k was deleted, the records behind it moved up one: the row of what is now
    // record k, or the last row when the deleted record was the last; -1 for an empty list.
    int rowAfterDeletion(qint32 k) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<ListedRecord> m_records;
    RecordListContext m_context;
};
