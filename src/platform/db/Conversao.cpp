#include "Conversao.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace db {

namespace {
QDateTime g_agora;

// Só os algarismos 0–9 contam: dígitos de outras escritas não são números aqui.
bool ehAlgarismo(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}

QDate Hoje() { return Agora().date(); }

QDateTime Agora() { return g_agora.isValid() ? g_agora : QDateTime::currentDateTime(); }

void FixaAgora(const QDateTime& agora) { g_agora = agora; }

namespace {
// Forma de número: sinal opcional, dígitos, vírgula decimal, expoente opcional; brancos nas pontas.
bool temFormaDeNumero(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^ *[+-]?([0-9]+,?[0-9]*|,[0-9]+)([eE][+-]?[0-9]+)? *$"));
    return re.match(texto).hasMatch();
}

// O texto já tem a forma de número; um expoente grande demais dá infinito.
double converteReal(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::infinity();
}

const double kMaiorEmMilesimos = 999999999999999.0; // 999.999.999.999,999
} // namespace

double LeReal(const QString& texto, bool* ok)
{
    *ok = temFormaDeNumero(texto);
    if (!*ok)
        return 0;
    const double v = converteReal(texto);
    *ok = std::isfinite(v);
    return *ok ? v : 0;
}

double ArredondaMilesimos(double x)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    // Os 15 algarismos significativos de |x| (como o texto do número os mostra), arredondados em
    // milésimos com inteiros: 2,0005 vai a 2,001 mesmo sendo 2,000499... em binário.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    const char* e = std::strchr(buf, 'e');
    const int expoente = std::atoi(e + 1);
    qint64 mantissa = 0;
    for (const char* c = buf; c < e; ++c)
        if (*c >= '0' && *c <= '9')
            mantissa = mantissa * 10 + (*c - '0');
    // |x| = mantissa × 10^(expoente − 14); em milésimos, × 10^(expoente − 11).
    const int k = expoente - 11;
    if (k >= 0)
        return x; // sem casas abaixo do milésimo
    if (k < -15)
        return 0;
    qint64 p = 1;
    for (int i = 0; i < -k; ++i)
        p *= 10;
    qint64 milesimos = mantissa / p;
    if ((mantissa % p) * 2 >= p)
        ++milesimos;
    const double r = double(milesimos) / 1000.0;
    return x < 0 ? -r : r;
}

NumeroLido VerificaValor(double x)
{
    NumeroLido n;
    if (!std::isfinite(x) || std::fabs(x) >= 1e13 || std::fabs(std::round(x * 1000.0)) > kMaiorEmMilesimos) {
        n.situacao = Numero::ForaDaFaixa;
        return n;
    }
    n.valor = x;
    n.situacao = Numero::Valido;
    return n;
}

NumeroLido VerificaQuantidade(double x)
{
    NumeroLido n = VerificaValor(x);
    // A quantidade vai para a linha em milésimos: abaixo de meio milésimo seria zero.
    if (n.valido() && ArredondaMilesimos(x) <= 0) {
        n.valor = 0;
        n.situacao = Numero::NaoPositivo;
    }
    return n;
}

NumeroLido LeValor(const QString& texto)
{
    return temFormaDeNumero(texto) ? VerificaValor(converteReal(texto)) : NumeroLido{};
}

NumeroLido LeQuantidade(const QString& texto)
{
    return temFormaDeNumero(texto) ? VerificaQuantidade(converteReal(texto)) : NumeroLido{};
}

QString TextoValorNumerico()
{
    return QStringLiteral("    valor tem quer ser numerico      ");
}

int LeInteiro(const QString& texto, bool* ok)
{
    // Brancos à esquerda são pulados; qualquer outro caractere fora do número faz a conversão falhar.
    *ok = false;
    int i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    QStringView t = QStringView(texto).mid(i);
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
    if (t.isEmpty())
        return 0;
    // O número decimal vai até -2147483648; o hexadecimal é a grandeza antes do sinal e vai até
    // $7FFFFFFF: $FFFFFFFF e -$80000000 não cabem (sem dar a volta nos 32 bits).
    const qint64 limite = base == 10 && negativo ? 2147483648LL : 2147483647LL;
    qint64 valor = 0;
    for (QChar c : t) {
        const int d = ehAlgarismo(c) ? c.unicode() - '0'
                      : (base == 16 && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
                          ? c.toUpper().unicode() - 'A' + 10
                          : -1;
        if (d < 0 || d >= base)
            return 0;
        valor = valor * base + d;
        if (valor > limite)
            return 0;
    }
    *ok = true;
    return static_cast<int>(negativo ? -valor : valor);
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

QString TextoDataInvalida(const QString& texto)
{
    return QLatin1Char('\'') + texto + QStringLiteral("' não é uma data válida");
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

namespace {
// Pontos de código de um trecho: um par de metades é um; uma metade solta também (o banco a recebe como U+FFFD).
int pontos(QStringView t)
{
    return int(t.toUcs4().size());
}
} // namespace

QString Composto(const QString& texto)
{
    return texto.normalized(QString::NormalizationForm_C);
}

QStringList Caracteres(const QString& texto)
{
    const QString t = Composto(texto);
    QStringList r;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
    qsizetype inicio = 0;
    for (qsizetype fim = f.toNextBoundary(); fim != -1; fim = f.toNextBoundary()) {
        r.append(t.mid(inicio, fim - inicio));
        inicio = fim;
    }
    return r;
}

int CaracteresNaColuna(const QString& texto)
{
    return pontos(Composto(texto));
}

QString Corta(const QString& texto, int largura)
{
    if (largura <= 0)
        return {};
    const QString t = Composto(texto);
    // Cada ponto ocupa ao menos uma posição do QString: o que não passa da largura em posições cabe.
    if (t.size() <= largura)
        return t;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
    qsizetype fim = 0;
    int usados = 0;
    for (qsizetype proximo = f.toNextBoundary(); proximo != -1; proximo = f.toNextBoundary()) {
        usados += pontos(QStringView(t).mid(fim, proximo - fim));
        if (usados > largura)
            break;
        fim = proximo;
    }
    return t.left(fim);
}

} // namespace db
