#include "UnitBiblioteca.h"

#include "db/Banco.h"
#include "db/Conversao.h"
#include "db/Erros.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool EhMarca(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Dígitos decimais de |x| com 15 algarismos significativos (como o printf com "%.14e"): parte inteira e fração,
// em caracteres ASCII. Os relatórios formatam centenas de milhares de números: nada de textos intermediários.
struct Digitos
{
    char casas[341];  // a primeira fica livre para o vai-um do arredondamento
    char fracao[340];
    int nInteiro = 0, nFracao = 0;
    char* inteiro = casas + 1;

    explicit Digitos(double ax)
    {
        if (ax == 0 || !std::isfinite(ax)) {
            inteiro[nInteiro++] = '0';
            return;
        }
        char buf[64];
        const auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 14);
        (void)erro;
        // "d.dddddddddddddde+XX": 15 algarismos e o expoente.
        char mantissa[15];
        int n = 0;
        const char* p = buf;
        for (; p < fim && *p != 'e'; ++p)
            if (*p != '.')
                mantissa[n++] = *p;
        int expoente = 0;
        std::from_chars(p + 1 + (p[1] == '+'), fim, expoente);
        if (expoente >= 0) {
            for (int i = 0; i <= expoente; ++i)
                inteiro[nInteiro++] = i < n ? mantissa[i] : '0';
            for (int i = expoente + 1; i < n; ++i)
                fracao[nFracao++] = mantissa[i];
        } else {
            inteiro[nInteiro++] = '0';
            for (int i = 0; i < -expoente - 1; ++i)
                fracao[nFracao++] = '0';
            for (int i = 0; i < n; ++i)
                fracao[nFracao++] = mantissa[i];
        }
    }
};

// Soma um na última posição de um texto de dígitos; devolve true quando sobra um vai-um.
bool SomaUm(char* d, int n)
{
    for (int i = n - 1; i >= 0; --i) {
        if (d[i] == '9') {
            d[i] = '0';
        } else {
            ++d[i];
            return false;
        }
    }
    return true;
}

} // namespace

QString FormataFigura(const QString& figura, double x)
{
    int primeiro = -1, ultimo = -1;
    for (int i = 0; i < figura.size(); ++i) {
        const QChar c = figura.at(i);
        if (EhMarca(c) || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    }
    if (primeiro < 0)
        return figura;
    const QStringView prefixo = QStringView(figura).left(primeiro);
    const QStringView sufixo = QStringView(figura).mid(ultimo + 1);
    const QStringView corpo = QStringView(figura).mid(primeiro, ultimo - primeiro + 1);
    const qsizetype ponto = corpo.indexOf(QLatin1Char('.'));
    const QStringView parteInteira = ponto < 0 ? corpo : corpo.left(ponto);
    const QStringView parteDecimal = ponto < 0 ? QStringView() : corpo.mid(ponto + 1);
    const bool milhar = parteInteira.contains(QLatin1Char(','));
    const int minInteiro = int(parteInteira.count(QLatin1Char('0')));
    int maxDecimais = 0, minDecimais = 0;
    for (QChar c : parteDecimal) {
        if (EhMarca(c)) {
            ++maxDecimais;
            if (c == QLatin1Char('0'))
                minDecimais = maxDecimais;
        }
    }

    const bool negativo = x < 0;
    Digitos d(std::fabs(x));
    // Arredonda em maxDecimais, meio para longe do zero.
    char* inteiro = d.inteiro;
    int nInteiro = d.nInteiro;
    char* fracao = d.fracao;
    int nFracao = d.nFracao;
    if (nFracao > maxDecimais) {
        const bool sobe = fracao[maxDecimais] >= '5';
        nFracao = maxDecimais;
        if (sobe && SomaUm(fracao, nFracao) && SomaUm(inteiro, nInteiro)) {
            --inteiro;
            *inteiro = '1';
            ++nInteiro;
        }
    }
    // Decimais até o máximo da figura, sem os zeros à direita além do mínimo.
    QVarLengthArray<char, 64> decimais(fracao, fracao + nFracao);
    while (decimais.size() < maxDecimais)
        decimais.append('0');
    while (decimais.size() > minDecimais && decimais.back() == '0')
        decimais.removeLast();
    while (nInteiro > 1 && *inteiro == '0') {
        ++inteiro;
        --nInteiro;
    }
    if (nInteiro == 1 && *inteiro == '0' && minInteiro == 0)
        nInteiro = 0;
    QVarLengthArray<char, 128> digitos;
    for (int i = nInteiro; i < minInteiro; ++i)
        digitos.append('0');
    digitos.append(inteiro, nInteiro);
    if (milhar)
        for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
            digitos.insert(digitos.begin() + i, '.');
    bool zero = true;
    for (char c : digitos)
        zero = zero && (c == '0' || c == '.');
    for (char c : decimais)
        zero = zero && c == '0';

    QString r;
    r.reserve(1 + prefixo.size() + digitos.size() + 1 + decimais.size() + sufixo.size());
    if (negativo && !zero)
        r += QLatin1Char('-');
    r += prefixo;
    r += QLatin1StringView(digitos.constData(), digitos.size());
    if (!decimais.isEmpty()) {
        r += QLatin1Char(',');
        r += QLatin1StringView(decimais.constData(), decimais.size());
    }
    r += sufixo;
    return r;
}

QString FloatPonto3(double x)
{
    const QString t = FormataFigura(QStringLiteral("0.000"), x);
    return t.left(t.size() - 4) + QLatin1Char('.') + t.right(3);
}

QString TemAcesso(int mascara, int bit)
{
    QString resposta = QStringLiteral("N");
    for (int passo = 128; passo >= 2; passo /= 2) {
        if (mascara >= passo) {
            mascara -= passo;
            if (bit == passo)
                resposta = QStringLiteral("S");
        }
    }
    if (mascara == 1 && bit == 1)
        resposta = QStringLiteral("S");
    return resposta;
}

QDate LeDataTexto(const QString& texto)
{
    bool ok = false;
    const QDate d = db::LeData(texto, &ok);
    if (!ok)
        throw db::ErroConversao(db::TextoDataInvalida(texto));
    return d;
}

QString DataCurta(const QDate& data) { return db::TextoData(data); }

QString DataSQL(const QString& data)
{
    return QLatin1Char('\'') + LeDataTexto(data).toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString DataSQLFmt(const QString& data)
{
    // O separador regional de datas do sistema é sempre '/'.
    return QLatin1Char('\'') + LeDataTexto(data).toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString EhData(const QString& texto)
{
    bool ok = false;
    db::LeData(texto, &ok);
    return ok ? QStringLiteral("S") : QStringLiteral("N");
}

QString EhNumero(const QString& texto)
{
    bool ok = false;
    db::LeReal(texto, &ok);
    return ok ? QStringLiteral("S") : QStringLiteral("N");
}

QString AlinhaDir(const QString& figura, int largura, double x)
{
    const QString t = FormataFigura(figura, x);
    const int brancos = std::clamp(largura - int(t.size()), 0, 19);
    return QString(brancos, QLatin1Char(' ')) + t;
}

QString RepeteTexto(const QString& texto, int n) { return n <= 0 ? QString() : texto.repeated(n); }

QString AlinhaEsq(const QString& texto, int largura)
{
    if (largura <= 0)
        return {};
    return db::Corta(texto + RepeteTexto(QStringLiteral(" "), 150), largura);
}

QString MaiusculasAZ(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}
