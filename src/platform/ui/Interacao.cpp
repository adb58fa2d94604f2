/*
 * Implements Interacao with Qt dialogs and holds the one program-wide instance that interacao()
 * returns. The instance is created on first use as InteracaoQt and can be replaced through
 * defineInteracao. Each message box is modal, has the active window as parent and uses the program
 * title unless a title is given. Its text first passes through quebras. MostraErro picks the kind
 * of box from the dynamic type of the error. Protegido runs a handler and shows whatever db::Erro
 * or std::exception escapes it.
 */
#include "Interacao.h"

#include "db/Erros.h"
#include "db/Otimista.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>

namespace {
std::unique_ptr<Interacao>& atual()
{
    // Replacing the instance destroys the previous one, so a reference taken from interacao()
    // before defineInteracao must not be used afterwards.
    static std::unique_ptr<Interacao> i = std::make_unique<InteracaoQt>();
    return i;
}

QMessageBox::Icon iconeQt(Icone i)
{
    switch (i) {
    case Icone::Informacao:
        return QMessageBox::Information;
    case Icone::Aviso:
        return QMessageBox::Warning;
    case Icone::Erro:
        return QMessageBox::Critical;
    case Icone::Pergunta:
        return QMessageBox::Question;
    case Icone::Nenhum:
        break;
    }
    // Nenhum, and any value outside the listed cases, gives a box with no icon.
    return QMessageBox::NoIcon;
}

QString textoBotao(Botao b)
{
    // "&" marks the Alt mnemonic letter; OK and Cancelar have none.
    switch (b) {
    case Botao::Ok:
        return QStringLiteral("OK");
    case Botao::Sim:
        return QStringLiteral("&Sim");
    case Botao::Nao:
        return QStringLiteral("&Não");
    case Botao::Cancelar:
        return QStringLiteral("Cancelar");
    case Botao::Abortar:
        return QStringLiteral("&Abortar");
    case Botao::Repetir:
        return QStringLiteral("&Repetir");
    case Botao::Ignorar:
        return QStringLiteral("&Ignorar");
    }
    return {};
}

QString tituloPrograma()
{
    const QString t = QApplication::applicationDisplayName();
    // Falls back to applicationName when no display name is set.
    return t.isEmpty() ? QApplication::applicationName() : t;
}

// Os textos das mensagens quebram linha com "\r"; a caixa do Qt quer "\n".
QString quebras(QString texto)
{
    // "\r\n" must be replaced first; otherwise each pair would become two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}
} // namespace

Interacao& interacao() { return *atual(); }

void defineInteracao(std::unique_ptr<Interacao> nova) { atual() = std::move(nova); }

void InteracaoQt::mensagem(const QString& texto)
{
    // With no active window the box has no parent and is centred on its own.
    QMessageBox caixa(QMessageBox::NoIcon, tituloPrograma(), quebras(texto), QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
}

void InteracaoQt::aviso(const QString& texto, const QString& titulo, Icone icone)
{
    QMessageBox caixa(iconeQt(icone), titulo.isEmpty() ? tituloPrograma() : titulo, quebras(texto), QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
}

Botao InteracaoQt::pergunta(const QString& texto, const QString& titulo, Icone icone, const QList<Botao>& botoes,
                            Botao padrao)
{
    QMessageBox caixa(iconeQt(icone), titulo.isEmpty() ? tituloPrograma() : titulo, quebras(texto),
                      QMessageBox::NoButton, QApplication::activeWindow());
    QList<QPair<QAbstractButton*, Botao>> mapa;
    for (Botao b : botoes) {
        // Não and Cancelar get the reject role and every other button the accept role; the buttons
        // appear in the order of the list.
        const QMessageBox::ButtonRole papel = (b == Botao::Nao || b == Botao::Cancelar) ? QMessageBox::RejectRole
                                                                                         : QMessageBox::AcceptRole;
        QAbstractButton* qb = caixa.addButton(textoBotao(b), papel);
        mapa.append({qb, b});
        // If padrao is not in the list, no default button is set explicitly.
        if (b == padrao)
            caixa.setDefaultButton(static_cast<QPushButton*>(qb));
    }
    caixa.exec();
    // The clicked button is matched back to the Botao it was created for.
    for (const auto& [qb, b] : mapa)
        if (caixa.clickedButton() == qb)
            return b;
    // No listed button was clicked (for example the box was closed); example: {Sim, Não} gives
    // Não, {OK} gives Cancelar even though it was not offered.
    return botoes.contains(Botao::Nao) ? Botao::Nao : Botao::Cancelar;
}

void InteracaoQt::erro(const QString& texto)
{
    QMessageBox caixa(QMessageBox::Critical, tituloPrograma(), quebras(texto), QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
}

int InteracaoQt::executa(QDialog& formulario) { return formulario.exec(); }

QString InteracaoQt::abreArquivo(QWidget* pai, const QString& titulo, const QString& filtros)
{
    return QFileDialog::getOpenFileName(pai, titulo, QString(), filtros);
}

QString InteracaoQt::gravaArquivo(QWidget* pai, const QString& titulo, const QString& filtros,
                                  const QString& sugerido, QString* filtroEscolhido)
{
    return QFileDialog::getSaveFileName(pai, titulo, sugerido, filtros, filtroEscolhido);
}

std::optional<QString> InteracaoQt::entrada(const QString& titulo, const QString& prompt, const QString& padrao)
{
    bool ok = false;
    const QString t = QInputDialog::getText(QApplication::activeWindow(), titulo, prompt, QLineEdit::Normal,
                                            padrao, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

bool InteracaoQt::configuraImpressora(QPrinter& impressora, QWidget* pai, int paginas)
{
    QPrintDialog d(&impressora, pai);
    // The page range is at least 1..1, even when paginas is 0 or negative.
    d.setMinMax(1, std::max(1, paginas));
    d.setOption(QAbstractPrintDialog::PrintPageRange);
    d.setOption(QAbstractPrintDialog::PrintCollateCopies);
    return d.exec() == QDialog::Accepted;
}

bool InteracaoQt::configuraPagina(QPrinter& impressora, QWidget* pai)
{
    QPageSetupDialog d(&impressora, pai);
    return d.exec() == QDialog::Accepted;
}

void InteracaoQt::bipe() { QApplication::beep(); }

void MostraErro(const db::Erro& e)
{
    // RegistroMudou is tested before Recusa, so an error that matches both gets the warning box.
    if (dynamic_cast<const db::RegistroMudou*>(&e))
        interacao().aviso(e.texto(), QStringLiteral("Aviso"), Icone::Aviso);
    else if (dynamic_cast<const db::Recusa*>(&e))
        interacao().mensagem(e.texto());
    else
        interacao().erro(e.texto());
}

void Protegido(const std::function<void()>& tratamento)
{
    try {
        tratamento();
    } catch (const db::Erro& e) {
        MostraErro(e);
    } catch (const std::exception& e) {
        interacao().erro(QString::fromUtf8(e.what()));
    }
}
