/*
 * Turns a zip held in memory into a map of names to contents. The end record, searched from the
 * back, gives the entry count and the start of the central directory; each entry there leads to a
 * local header and the bytes behind it, which are copied or inflated. A broken header or an
 * unknown method discards the whole result, while a member that fails to inflate stays in the map
 * with empty content.
 */
#include "support/ZipReader.h"

#include <QFile>
#include <QLibrary>

#include <cstring>

namespace {

// The parts of zlib's stream record and entry points that a raw inflate needs.
struct ZStream {
    const unsigned char *next_in;
    unsigned avail_in;
    unsigned long total_in;
    unsigned char *next_out;
    unsigned avail_out;
    unsigned long total_out;
    const char *msg;
    void *state;
    void *zalloc;
    void *zfree;
    void *opaque;
    int data_type;
    unsigned long adler;
    unsigned long reserved;
};
using InflateInit2 = int (*)(ZStream *, int, const char *, int);
using Inflate = int (*)(ZStream *, int);
using InflateEnd = int (*)(ZStream *);

// Little-endian read: bytes 34 12 (hex) with size 2 give 0x34 | 0x12 << 8 = 0x1234. The caller
// checks that the bytes are there.
quint32 le(const QByteArray &b, qsizetype at, int size)
{
    quint32 v = 0;
    // Without the unsigned cast, a byte from 0x80 up could sign-extend and set the higher bits.
    for (int i = 0; i < size; ++i)
        v |= quint32(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

QByteArray inflateRaw(const QByteArray &data, quint32 size)
{
    static QLibrary zlib(QStringLiteral("z"), 1);
    auto init = reinterpret_cast<InflateInit2>(zlib.resolve("inflateInit2_"));
    auto step = reinterpret_cast<Inflate>(zlib.resolve("inflate"));
    auto end = reinterpret_cast<InflateEnd>(zlib.resolve("inflateEnd"));
    auto version = reinterpret_cast<const char *(*)()>(zlib.resolve("zlibVersion"));
    if (!init || !step || !end || !version)
        return {};
    QByteArray out(qsizetype(size), '\0');
    ZStream z;
    std::memset(&z, 0, sizeof z);
    z.next_in = reinterpret_cast<const unsigned char *>(data.constData());
    z.avail_in = unsigned(data.size());
    z.next_out = reinterpret_cast<unsigned char *>(out.data());
    z.avail_out = unsigned(out.size());
    // Negative window bits select raw deflate, as zip members carry no zlib header.
    if (init(&z, -15, version(), int(sizeof z)) != 0)
        return {};
    // Output is sized beforehand, so one finishing call must reach the stream's end with exactly
    // that size.
    const int rc = step(&z, 4 /* Z_FINISH */);
    end(&z);
    return rc == 1 /* Z_STREAM_END */ && z.total_out == size ? out : QByteArray();
}

} // namespace

QMap<QString, QByteArray> ReadZipMembers(const QString &path)
{
    QMap<QString, QByteArray> members;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return members;
    const QByteArray zip = file.readAll();
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0 || eocd + 22 > zip.size())
        return members;
    const quint32 count = le(zip, eocd + 10, 2);
    qsizetype at = le(zip, eocd + 16, 4);
    for (quint32 i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50)
            return {};
        const quint32 method = le(zip, at + 10, 2), packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
        const quint32 nameLen = le(zip, at + 28, 2), extraLen = le(zip, at + 30, 2), commentLen = le(zip, at + 32, 2);
        const qsizetype local = le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (local + 30 > zip.size() || le(zip, local, 4) != 0x04034b50)
            return {};
        // Name and extra lengths are read again here because the local extra field may differ from
        // the directory's. A header at 0 with a 5-byte name and no extra puts the data at 35.
        const qsizetype dataAt = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        const QByteArray data = zip.mid(dataAt, packed);
        if (method == 0)
            members.insert(name, data);
        else if (method == 8)
            members.insert(name, inflateRaw(data, size));
        else
            return {};
    }
    return members;
}
