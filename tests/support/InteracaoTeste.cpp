/*
 * Records every dialog the code under test would show into mostrados, and answers from queues the
 * test fills beforehand: respostas for questions, arquivos for file choices, entradas for input
 * boxes, and roteiros keyed by form objectName. Each queue is consumed from the front, so answers
 * must be queued in the order the prompts appear. The text getters filter mostrados by its tipo
 * string.
 */
#include "InteracaoTeste.h"

#include <QCoreApplication>

InteracaoTeste& InteracaoTeste::Instala()
{
    auto nova = std::make_unique<InteracaoTeste>();
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    InteracaoTeste& ref = *nova;
    defineInteracao(std::move(nova));
    return ref;
}

QStringList InteracaoTeste::textos() const
{
    QStringList r;
    // Only the four message kinds count; forms, file choices, input boxes and printer entries are
    // left out.
    for (const Mostrado& m : mostrados)
        if (m.tipo == QLatin1String("mensagem") || m.tipo == QLatin1String("aviso") ||
            m.tipo == QLatin1String("pergunta") || m.tipo == QLatin1String("erro"))
            r.append(m.texto);
    return r;
}

QStringList InteracaoTeste::erros() const
{
    QStringList r;
    for (const Mostrado& m : mostrados)
        if (m.tipo == QLatin1String("erro"))
            r.append(m.texto);
    return r;
}

QStringList InteracaoTeste::formularios() const
{
    QStringList r;
    for (const Mostrado& m : mostrados)
        if (m.tipo == QLatin1String("formulario"))
            r.append(m.texto);
    return r;
}

void InteracaoTeste::mensagem(const QString& texto) { mostrados.append({QStringLiteral("mensagem"), texto, {}}); }

void InteracaoTeste::aviso(const QString& texto, const QString& titulo, Icone icone)
{
    mostrados.append({QStringLiteral("aviso"), texto, titulo, icone});
}

Botao InteracaoTeste::pergunta(const QString& texto, const QString& titulo, Icone icone, const QList<Botao>& botoes,
                               Botao padrao)
{
    mostrados.append({QStringLiteral("pergunta"), texto, titulo, icone, padrao});
    // The hook runs after the record is appended, so mostrados.last() is this question.
    if (aoPerguntar)
        aoPerguntar(mostrados.last());
    if (respostas.isEmpty())
        return padrao;
    const Botao b = respostas.takeFirst();
    // The queued answer is consumed even when it is not among the offered buttons; then the
    // default is returned, e.g. Sim queued with only Ok and Cancelar offered gives padrao.
    return botoes.contains(b) ? b : padrao;
}

void InteracaoTeste::erro(const QString& texto) { mostrados.append({QStringLiteral("erro"), texto, {}}); }

int InteracaoTeste::executa(QDialog& formulario)
{
    mostrados.append({QStringLiteral("formulario"), formulario.objectName(), formulario.windowTitle()});
    // Starting at 0 makes a form closed without a script or an accept report rejection.
    formulario.setResult(0);
    formulario.show();
    // Processing events lets the form appear and settle before the script acts on it.
    QCoreApplication::processEvents();
    auto it = roteiros.find(formulario.objectName());
    if (it != roteiros.end())
        it.value()(formulario);
    // Todo jeito de fechar passa pelo fechamento do formulário.
    if (formulario.isVisible())
        formulario.close();
    return formulario.result();
}

QString InteracaoTeste::abreArquivo(QWidget*, const QString& titulo, const QString& filtros)
{
    mostrados.append({QStringLiteral("abrir"), filtros, titulo});
    return arquivos.isEmpty() ? QString() : arquivos.takeFirst();
}

QString InteracaoTeste::gravaArquivo(QWidget*, const QString& titulo, const QString& filtros, const QString&,
                                     QString* filtroEscolhido)
{
    mostrados.append({QStringLiteral("gravar"), filtros, titulo});
    const QString a = arquivos.isEmpty() ? QString() : arquivos.takeFirst();
    if (filtroEscolhido && filtroEscolhido->isEmpty())
        *filtroEscolhido = filtros.split(QStringLiteral(";;")).value(0);
    return a;
}

std::optional<QString> InteracaoTeste::entrada(const QString& titulo, const QString& prompt, const QString&)
{
    mostrados.append({QStringLiteral("entrada"), prompt, titulo});
    // An empty queue answers as if the user cancelled.
    if (entradas.isEmpty())
        return std::nullopt;
    return entradas.takeFirst();
}

bool InteracaoTeste::configuraImpressora(QPrinter& impressora, QWidget*, int paginas)
{
    mostrados.append({QStringLiteral("impressora"), QString::number(paginas), {}});
    // The printer choices are applied only when the dialog is accepted.
    if (impressoraAceita && escolheNaImpressora)
        escolheNaImpressora(impressora);
    return impressoraAceita;
}

bool InteracaoTeste::configuraPagina(QPrinter&, QWidget*)
{
    mostrados.append({QStringLiteral("pagina"), {}, {}});
    return impressoraAceita;
}
