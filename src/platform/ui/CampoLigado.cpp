/*
 * Binds a QLineEdit or QComboBox to one field of db::Registros through a Ligacao owned by the
 * widget. The Ligacao redraws the text when the row, data or state changes, puts the row into edit
 * on the first user edit, and writes the widget's text into the field when the records emit
 * vaiGravar. Two flags coordinate this: m_pendente marks typed text not yet written, so refreshes
 * during editing leave it alone, and m_mostrando ignores the widget's reactions while the code
 * itself writes text or starts the edit. The mask helpers let date boxes report incomplete input.
 */
#include "CampoLigado.h"

#include "Edicao.h"
#include "Foco.h"
#include "Interacao.h"
#include "db/Conversao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace ui {

namespace {

class Ligacao : public QObject
{
public:
    Ligacao(QWidget* dono, db::Registros* r, QString campo, FormatoCampo formato,
            std::function<QString()> le, std::function<void(const QString&)> escreve,
            std::function<void(int)> limita)
        : QObject(dono), m_r(r), m_campo(std::move(campo)), m_formato(std::move(formato)), m_le(std::move(le)),
          m_escreve(std::move(escreve)), m_limita(std::move(limita))
    {
        // O rótulo da caixa nomeia o campo nas recusas do banco; com duas caixas no mesmo campo, vale a primeira.
        const QString rotulo = dono->accessibleName();
        // A name equal to objectName is only the fallback that NomeAcessivel gives, not a caption.
        // The uppercase lookup finds a caption set by an earlier binding to the same field.
        if (!rotulo.isEmpty() && rotulo != dono->objectName() && !r->legendas().contains(m_campo.toUpper())) {
            m_legenda = rotulo;
            r->defineLegenda(m_campo, rotulo);
        }
        auto atualiza = [this] {
            // While typed text is pending in an open edit, row or data signals would overwrite
            // what the user is typing.
            if (m_pendente && m_r->emEdicao())
                return;
            mostra();
        };
        connect(r, &db::Registros::linhaMudou, this, atualiza);
        connect(r, &db::Registros::dadosMudaram, this, atualiza);
        connect(r, &db::Registros::estadoMudou, this, [this] {
            // Leaving edit, by posting or cancelling, drops the pending text, so the box shows the
            // stored value again.
            if (!m_r->emEdicao())
                m_pendente = false;
            if (!m_pendente)
                mostra();
        });
        connect(r, &db::Registros::vaiGravar, this, [this] { grava(); });
        mostra();
    }

    ~Ligacao() override
    {
        // Only a caption that this binding set is forgotten, and only while the records still
        // exist.
        if (m_guarda && !m_legenda.isEmpty())
            m_guarda->esqueceLegenda(m_campo, m_legenda);
    }

    void editado()
    {
        if (m_mostrando)
            return;
        // Sem registro mostrado nem inclusão começada, a caixa não recebe o que se digita: a edição começaria
        // uma linha sem código nem ID, que mudar de linha mandaria ao banco.
        if (!m_r->ativo() || (m_r->recNo() == 0 && m_r->estado() != db::Registros::Inserindo)) {
            mostra();
            interacao().bipe();
            return;
        }
        if (!m_r->emEdicao()) {
            // edita() emits estadoMudou; with m_mostrando set, mostra() returns early, so the
            // typed text is not replaced by the stored value.
            m_mostrando = true;
            m_r->edita();
            m_mostrando = false;
        }
        m_pendente = true;
    }

private:
    void mostra()
    {
        if (m_mostrando)
            return;
        m_mostrando = true;
        QString t;
        // With no active dataset or no such field, the box is cleared.
        if (m_r->ativo() && m_r->temCampo(m_campo)) {
            const QVariant v = m_r->valor(m_campo);
            t = m_formato ? m_formato(v) : db::TextoPadrao(v);
            const db::Campo& c = m_r->campo(m_campo);
            // Only text fields with a positive width limit the box.
            if (c.tipo == db::Tipo::Texto && c.largura > 0)
                m_limita(c.largura);
        }
        m_escreve(t);
        m_mostrando = false;
    }

    void grava()
    {
        if (!m_pendente)
            return;
        m_mostrando = true;
        m_pendente = false;
        // On failure the text stays pending, so the value is not lost and the next save writes it
        // again; the exception still reaches the caller.
        try {
            m_r->defineValor(m_campo, m_le());
        } catch (...) {
            m_mostrando = false;
            m_pendente = true;
            throw;
        }
        m_mostrando = false;
    }

    db::Registros* m_r;
    QPointer<db::Registros> m_guarda{m_r}; // os registros podem sair antes das caixas
    QString m_legenda;
    QString m_campo;
    FormatoCampo m_formato;
    std::function<QString()> m_le;
    std::function<void(const QString&)> m_escreve;
    std::function<void(int)> m_limita;
    bool m_pendente = false;
    bool m_mostrando = false;
};

} // namespace

void LigaCampo(QLineEdit* edit, db::Registros* registros, const QString& campo, FormatoCampo formato)
{
    // The Ligacao is parented to the box and dies with it. TextoDaMascara keeps the '_' marks of
    // an incomplete date, so that text is not read as a date.
    auto* l = new Ligacao(
        edit, registros, campo, std::move(formato), [edit] { return TextoDaMascara(edit); },
        [edit](const QString& t) { edit->setText(t); }, [edit](int n) { LimitaCaracteres(edit, n); });
    QObject::connect(edit, &QLineEdit::textEdited, l, [l] { l->editado(); });
}

void LigaCampo(QComboBox* combo, db::Registros* registros, const QString& campo, FormatoCampo formato)
{
    auto* l = new Ligacao(
        combo, registros, campo, std::move(formato), [combo] { return combo->currentText(); },
        [combo](const QString& t) {
            if (combo->isEditable())
                combo->setEditText(t);
            else
                combo->setCurrentIndex(combo->findText(t));
        },
        [combo](int n) {
            if (combo->lineEdit())
                LimitaCaracteres(combo->lineEdit(), n);
        });
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, l, [l] { l->editado(); });
    // activated comes only from the user's choice, so a selection made by the program does not
    // start an edit.
    QObject::connect(combo, &QComboBox::activated, l, [l] { l->editado(); });
}

// Na máscara do Qt 9 é algarismo obrigatório e 0 algarismo opcional: dia e mês podem ficar com uma só
// posição ("1/2/06"), os dois algarismos do ano são obrigatórios.
void MascaraData(QLineEdit* edit)
{
    edit->setInputMask(QStringLiteral("00/00/99;_"));
}

bool MascaraIncompleta(const QLineEdit* edit)
{
    if (edit->inputMask().isEmpty() || edit->hasAcceptableInput())
        return false;
    // Sem nada digitado o texto só tem os separadores da máscara.
    const QString t = edit->text();
    // "01/02/6_" holds digits, so it counts as incomplete; an untouched "__/__/__" reads as "//",
    // so it does not.
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString TextoDaMascara(const QLineEdit* edit)
{
    return MascaraIncompleta(edit) ? edit->displayText() : edit->text();
}

bool RecusaDataIncompleta(std::initializer_list<QLineEdit*> caixas)
{
    // Stops at the first incomplete box, so only one error is shown and only that box gets the
    // focus.
    for (QLineEdit* caixa : caixas) {
        if (!MascaraIncompleta(caixa))
            continue;
        interacao().erro(db::TextoDataInvalida(caixa->displayText()));
        Foco(caixa);
        return true;
    }
    return false;
}

} // namespace ui
