#include "Conversao.h"

#include <QRegularExpression>
#include <cmath>

namespace db {

namespace {
QDateTime g_agora;

// Só os algarismos 0–9 contam: dígitos de outras escritas não são números aqui.
bool ehAlgarismo(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}

QDate Hoje() { return Agora().date(); }

QDateTime Agora() { return g_agora.isValid() ? g_agora : QDateTime::currentDateTime(); }

void FixaAgora(const QDateTime& agora) { g_agora = agora; }

double LeReal(const QString& texto, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^ *[+-]?([0-9]+,?[0-9]*|,[0-9]+)([eE][+-]?[0-9]+)? *$"));
    *ok = re.match(texto).hasMatch();
    if (!*ok)
        return 0;
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(ok);
    if (*ok && !std::isfinite(v))
        *ok = false;
    return *ok ? v : 0;
}

int LeInteiro(const QString& texto, bool* ok)
{
    // Brancos à esquerda são pulados; qualquer outro caractere fora do número faz a conversão falhar.
    QString t = texto;
    int i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char(' '))
        ++i;
    t = t.mid(i);
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.at(0) == QLatin1Char('-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1Char('X')) || t.startsWith(QLatin1Char('x'))) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0X")) || t.startsWith(QLatin1String("0x"))) {
        base = 16;
        t = t.mid(2);
    }
    *ok = false;
    if (t.isEmpty())
        return 0;
    qint64 valor = 0;
    for (QChar c : t) {
        const int d = ehAlgarismo(c) ? c.unicode() - '0'
                      : (base == 16 && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
                          ? c.toUpper().unicode() - 'A' + 10
                          : -1;
        if (d < 0 || d >= base)
            return 0;
        valor = valor * base + d;
        if (valor > 0xFFFFFFFFLL)
            return 0;
    }
    if (base == 16) {
        // Hexadecimal ocupa os 32 bits: $FFFFFFFF é -1.
        qint32 v = static_cast<qint32>(static_cast<quint32>(valor));
        *ok = true;
        return negativo ? -v : v;
    }
    if (negativo)
        valor = -valor;
    if (valor < INT32_MIN || valor > INT32_MAX)
        return 0;
    *ok = true;
    return static_cast<int>(valor);
}

int AnoNaJanela(int ano, int anoAtual)
{
    const int inicio = anoAtual - 50;
    int resultado = (inicio / 100) * 100 + ano;
    if (resultado < inicio)
        resultado += 100;
    return resultado;
}

QDate LeData(const QString& texto, bool* ok)
{
    *ok = false;
    const QStringList partes = texto.split(QLatin1Char('/'));
    if (partes.size() < 2 || partes.size() > 3)
        return {};
    int numeros[3] = {0, 0, 0};
    int digitosAno = 0;
    for (int i = 0; i < partes.size(); ++i) {
        const QString p = partes.at(i).trimmed();
        if (p.isEmpty() || p.size() > 4)
            return {};
        for (QChar c : p)
            if (!ehAlgarismo(c))
                return {};
        numeros[i] = p.toInt();
        if (i == 2)
            digitosAno = p.size();
    }
    const int anoAtual = Hoje().year();
    int ano = partes.size() == 3 ? numeros[2] : anoAtual;
    if (partes.size() == 3 && digitosAno <= 2)
        ano = AnoNaJanela(ano, anoAtual);
    const QDate d(ano, numeros[1], numeros[0]);
    *ok = d.isValid();
    return *ok ? d : QDate();
}

QString TextoData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yy")) : QString();
}

QString TextoReal(double valor)
{
    QString t = QString::number(valor, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString TextoPadrao(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoReal(valor.toDouble());
    case QMetaType::QDate:
        return TextoData(valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return TextoData(dt.date());
        return TextoData(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(valor.toByteArray());
    default:
        return valor.toString();
    }
}

} // namespace db
