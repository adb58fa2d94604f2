/*
 * Turns database errors raised during a save into Portuguese sentences that name the field by its
 * screen caption. LeRecusa sorts the Firebird SQLCODE into a Motivo, or uses the engine text when
 * there is no code, and pulls column names or lengths from the engine message. FraseDaRecusa
 * builds the sentence from that result. TraduzRecusas wraps a save: it rethrows the errors it can
 * word as RecusaDoBanco and lets the others through unchanged.
 */
#include "Recusas.h"

#include <QRegularExpression>

namespace db {

namespace {

// SQLCODEs do Firebird.
constexpr int kNaoValido = -625;     // validation error for column ... (o nulo numa coluna NOT NULL)
constexpr int kDuplicado = -803;     // PRIMARY ou UNIQUE KEY, índice único
constexpr int kEstrangeira = -530;   // FOREIGN KEY
constexpr int kAritmetica = -802;    // arithmetic exception, numeric overflow, or string truncation

bool tem(const QString& texto, const char* trecho)
{
    return texto.contains(QLatin1String(trecho), Qt::CaseInsensitive);
}

Motivo motivoDoCodigo(int codigo, const QString& motor)
{
    switch (codigo) {
    case kNaoValido:
        // -625 counts as an empty field only when the engine shows the null marker; any other
        // validation error is left untranslated.
        return tem(motor, "*** null ***") ? Motivo::Vazio : Motivo::Nenhum;
    case kDuplicado:
        return Motivo::Repetido;
    case kEstrangeira:
        // The same code covers both directions: "references are present" means other rows depend
        // on this one; otherwise the value points to nothing.
        return tem(motor, "references are present") ? Motivo::Dependentes : Motivo::Referencia;
    case kAritmetica:
        // -802 also covers numeric overflow; only string truncation becomes Longo.
        return tem(motor, "string right truncation") ? Motivo::Longo : Motivo::Nenhum;
    default:
        return Motivo::Nenhum;
    }
}

// Sem o código (um erro que não veio pelo driver), pelo texto.
Motivo motivoDoTexto(const QString& motor)
{
    // Reuses motivoDoCodigo so the text path applies the same sub-checks as the code path.
    if (tem(motor, "validation error for column"))
        return motivoDoCodigo(kNaoValido, motor);
    if (tem(motor, "violation of PRIMARY or UNIQUE KEY") || tem(motor, "attempt to store duplicate value"))
        return Motivo::Repetido;
    if (tem(motor, "violation of FOREIGN KEY"))
        return motivoDoCodigo(kEstrangeira, motor);
    if (tem(motor, "string right truncation"))
        return motivoDoCodigo(kAritmetica, motor);
    return Motivo::Nenhum;
}

// ("A" = 1, "B" = 2) gives ["A","B"]. The search starts at the phrase, so quoted names earlier in
// the message are skipped. Without the phrase the list is empty and the sentence is generic.
QStringList colunasDaChave(const QString& motor)
{
    // Problematic key value is ("CODIGO" = '000001') ou ("A" = 1, "B" = 2)
    const qsizetype inicio = motor.indexOf(QLatin1String("Problematic key value is"), 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return {};
    static const QRegularExpression coluna(QStringLiteral("\"([^\"]+)\"\\s*="));
    QStringList r;
    for (auto m = coluna.globalMatch(motor, inicio); m.hasNext();)
        r.append(m.next().captured(1));
    return r;
}

QString legenda(const Legendas& legendas, const QString& coluna)
{
    const QString l = legendas.value(coluna.toUpper());
    return l.isEmpty() ? coluna : l;
}

QString legendasDe(const Legendas& legendas, const QStringList& colunas)
{
    QStringList r;
    for (const QString& c : colunas)
        r.append(legenda(legendas, c));
    return r.join(QStringLiteral(" e "));
}

// O texto que ficou longo: o único gravado, ou o do tamanho que o motor diz (em caracteres ou, numa coluna sem
// conjunto de caracteres de banco antigo, em bytes).
QString colunaDoTextoLongo(const RecusaLida& r, const QList<TextoGravado>& textos)
{
    // With a single text written it must be the long one. Otherwise the actual length is matched
    // against code points (toUcs4 counts a surrogate pair once) or UTF-8 bytes, and the first
    // match wins. If obtido is 0 (lengths not parsed), no column is named.
    if (textos.size() == 1)
        return textos.first().coluna;
    for (const TextoGravado& t : textos) {
        const int caracteres = int(t.texto.toUcs4().size());
        if (r.obtido > 0 && (caracteres == r.obtido || t.texto.toUtf8().size() == r.obtido))
            return t.coluna;
    }
    return {};
}

} // namespace

RecusaLida LeRecusa(int codigo, const QString& motor)
{
    RecusaLida r;
    // Code 0 means the error did not come through the driver, so the text decides.
    r.motivo = codigo != 0 ? motivoDoCodigo(codigo, motor) : motivoDoTexto(motor);
    switch (r.motivo) {
    case Motivo::Vazio: {
        // validation error for column "FORNECEDOR"."ID", value "*** null ***"
        static const QRegularExpression coluna(
            QStringLiteral("validation error for column\\s+(?:\"?[^\".,\\s]+\"?\\.)?\"?([^\".,\\s]+)\"?"),
            QRegularExpression::CaseInsensitiveOption);
        // The optional table prefix is skipped: "FORNECEDOR"."ID" captures ID.
        const QRegularExpressionMatch m = coluna.match(motor);
        if (m.hasMatch())
            r.colunas.append(m.captured(1));
        break;
    }
    case Motivo::Repetido:
    case Motivo::Referencia:
    case Motivo::Dependentes:
        r.colunas = colunasDaChave(motor);
        break;
    case Motivo::Longo: {
        // "expected length 10, actual 12" sets esperado to 10 and obtido to 12.
        static const QRegularExpression tamanhos(QStringLiteral("expected length (\\d+), actual (\\d+)"));
        const QRegularExpressionMatch m = tamanhos.match(motor);
        if (m.hasMatch()) {
            r.esperado = m.captured(1).toInt();
            r.obtido = m.captured(2).toInt();
        }
        break;
    }
    case Motivo::Nenhum:
        break;
    }
    return r;
}

QString FraseDaRecusa(const ErroBanco& erro, const Legendas& legendas, const QList<TextoGravado>& textos)
{
    // An error already translated gives an empty sentence, so TraduzRecusas rethrows it as it is
    // instead of wrapping it again.
    if (dynamic_cast<const RecusaDoBanco*>(&erro))
        return {};
    // The engine text is preferred; the error's own text stands in when motor is empty.
    const QString motor = erro.motor().isEmpty() ? erro.texto() : erro.motor();
    const RecusaLida r = LeRecusa(erro.codigo(), motor);
    QString frase;
    switch (r.motivo) {
    case Motivo::Nenhum:
        return {};
    case Motivo::Vazio:
        frase = r.colunas.isEmpty() ? QStringLiteral("Um campo obrigatório não foi preenchido.")
                                    : QStringLiteral("O campo %1 precisa ser preenchido.")
                                          .arg(legendasDe(legendas, r.colunas));
        break;
    case Motivo::Repetido:
        frase = r.colunas.isEmpty()
                    ? QStringLiteral("Já existe um registro com estes valores.")
                    : QStringLiteral("Já existe um registro com este %1.").arg(legendasDe(legendas, r.colunas));
        break;
    case Motivo::Longo: {
        const QString coluna = colunaDoTextoLongo(r, textos);
        frase = coluna.isEmpty() ? QStringLiteral("Um dos textos é maior que o campo aceita.")
                                 : QStringLiteral("O texto de %1 é maior que o campo aceita.")
                                       .arg(legenda(legendas, coluna));
        break;
    }
    case Motivo::Referencia:
        frase = r.colunas.isEmpty() ? QStringLiteral("Um dos valores não corresponde a nenhum registro cadastrado.")
                                    : QStringLiteral("O valor de %1 não corresponde a nenhum registro cadastrado.")
                                          .arg(legendasDe(legendas, r.colunas));
        break;
    case Motivo::Dependentes:
        frase = r.colunas.isEmpty()
                    ? QStringLiteral("Outros registros dependem deste: ele não pode ser excluído.")
                    : QStringLiteral("Outros registros dependem deste pelo campo %1: ele não pode ser excluído nem "
                                     "ter esse campo mudado.")
                          .arg(legendasDe(legendas, r.colunas));
        break;
    }
    // The engine text goes after the sentence as a detail line.
    return frase + QStringLiteral("\nDetalhe: ") + motor;
}

void TraduzRecusas(const Legendas& legendas, const std::function<void()>& gravacao, const QList<TextoGravado>& textos)
{
    // Only ErroBanco is caught; any other exception passes through untouched.
    try {
        gravacao();
    } catch (const ErroBanco& e) {
        const QString frase = FraseDaRecusa(e, legendas, textos);
        // A bare throw rethrows the original object, keeping its exact type.
        if (frase.isEmpty())
            throw;
        // The conflict flag is dropped, while the code and engine text are kept.
        throw RecusaDoBanco(frase, false, e.codigo(), e.motor());
    }
}

} // namespace db
