/*
 * Reads the site settings into fields and writes them back with as little change as possible. The
 * leading items are kept in m_read as text, each with a mark for bare numbers, and whatever
 * follows them is kept whole in m_rest. On writing, text() compares the fields with the kept
 * items, so only a changed value is formatted anew.
 */
#include "core/shared_settings.h"

#include "platform/items.h"
#include "platform/text_file.h"

namespace {

// Places of the items that have a use, counted from 0.
constexpr int MonthItem = 0, SiteItem = 1, ListingItem = 2, KeyFolderItem = 4;

} // namespace

SiteCode splitSiteCode(const QString &item)
{
    // The cut is at five characters whatever they are: "12345ABC" gives code "12345" and name
    // "ABC".
    const QString head = item.left(5);
    // The head must begin with a decimal number that is not 0; a sign, blanks and a
    // decimal point are read as part of it.
    if (platform::leadingNumber(head) != 0) return {head, item.mid(5)};
    // A head of "00000" also ends here, and the name then keeps the zeros.
    return {QString(), item};
}

SharedSettings::SharedSettings()
{
    // Gives text() an item for every place even when no file was read.
    m_read.fill({QStringLiteral("0"), true});
    m_read[SiteItem] = {};
    m_read[KeyFolderItem] = {};
}

SharedSettings SharedSettings::read(const QString &path)
{
    platform::ItemReader items = platform::ItemReader::fromFile(path, SiteFileLimit);
    return fromItems(items);
}

SharedSettings SharedSettings::fromBytes(const QByteArray &bytes, const QString &fileName)
{
    platform::ItemReader items(platform::decodeCp932(bytes, fileName), fileName);
    return fromItems(items);
}

SharedSettings SharedSettings::fromItems(platform::ItemReader &items)
{
    SharedSettings settings;
    for (Item &item : settings.m_read) {
        item.text = items.text();
        // lastQuoted() speaks of the item just read, so it must be asked before the next one. A
        // number in quotes is not bare.
        item.bare = !items.lastQuoted() && platform::decimalValue(item.text);
    }
    settings.m_rest = items.rest();
    // If the last item did not end its line, the rest continues that line and text() must join it
    // with a comma.
    settings.m_restOnTenthLine = !items.lastEndedLine();
    // As numbers are read from items: an empty or non-numeric one is 0.
    settings.schoolYearStartMonth = platform::itemNumber(settings.m_read[MonthItem].text);
    settings.site = settings.m_read[SiteItem].text;
    settings.conditionalListing = platform::itemNumber(settings.m_read[ListingItem].text);
    settings.keyFolder = settings.m_read[KeyFolderItem].text;
    return settings;
}

QString SharedSettings::text() const
{
    platform::ItemWriter out;
    const auto asRead = [&](const Item &item) {
        if (item.bare)
            out.bare(item.text);
        else
            out.text(item.text);
    };
    const auto number = [&](int at, double value) {
        // Compared by value, not by spelling: an empty item counts as 0 and stays empty while the
        // field is still 0.
        if (platform::itemNumber(m_read[at].text) == value)
            asRead(m_read[at]);
        else
            out.number(value);
    };
    const auto text = [&](int at, const QString &value) {
        if (m_read[at].text == value)
            asRead(m_read[at]);
        else
            out.text(value);
    };
    for (int at = 0; at < ItemCount; ++at) {
        switch (at) {
        case MonthItem:
            number(at, schoolYearStartMonth);
            break;
        case SiteItem:
            text(at, site);
            break;
        case ListingItem:
            number(at, conditionalListing);
            break;
        case KeyFolderItem:
            text(at, keyFolder);
            break;
        default:
            asRead(m_read[at]);
            break;
        }
        // The last item gets no line end here, because what follows it depends on
        // m_restOnTenthLine.
        if (at + 1 < ItemCount) out.endLine();
    }
    if (m_restOnTenthLine) return out.result() + u',' + m_rest;
    out.endLine();
    return out.result() + m_rest;
}

QByteArray SharedSettings::toBytes(const QString &fileName) const
{
    return platform::encodeCp932(text(), fileName);
}

void SharedSettings::write(const QString &path) const
{
    platform::writeCp932FileAtomically(path, text());
}
