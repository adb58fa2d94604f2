#include "Edicao.h"

#include "Foco.h"
#include "Interacao.h"
#include "db/Banco.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

class FiltroEnter : public QObject
{
public:
    FiltroEnter(QObject* dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
                m_acao();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};

class FiltroFoco : public QObject
{
public:
    FiltroFoco(QWidget* dono, std::function<void()> aoSair, std::function<void()> aoEntrar,
               QList<QWidget*> saidas)
        : QObject(dono), m_aoSair(std::move(aoSair)), m_aoEntrar(std::move(aoEntrar))
    {
        for (QWidget* s : saidas)
            m_saidas.append(s);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && m_aoSair) {
            auto* f = static_cast<QFocusEvent*>(e);
            // Trocar de janela (uma mensagem, outro programa) não é sair do campo.
            if (f->reason() == Qt::ActiveWindowFocusReason || f->reason() == Qt::PopupFocusReason)
                return false;
            QWidget* destino = QApplication::focusWidget();
            for (const QPointer<QWidget>& s : m_saidas)
                if (s && destino == s)
                    return false;
            if (m_rodando)
                return false;
            m_rodando = true;
            m_aoSair();
            m_rodando = false;
        } else if (e->type() == QEvent::FocusIn && m_aoEntrar) {
            auto* f = static_cast<QFocusEvent*>(e);
            if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason)
                m_aoEntrar();
        }
        (void)o;
        return false;
    }

private:
    std::function<void()> m_aoSair;
    std::function<void()> m_aoEntrar;
    QList<QPointer<QWidget>> m_saidas;
    bool m_rodando = false;
};

} // namespace

void AoEnter(QWidget* campo, std::function<void()> acao)
{
    campo->installEventFilter(new FiltroEnter(campo, std::move(acao)));
}

void EnterVaiPara(QWidget* de, QWidget* para)
{
    QPointer<QWidget> alvo(para);
    AoEnter(de, [alvo] {
        if (alvo)
            alvo->setFocus(Qt::TabFocusReason);
    });
}

void OrdemEnter(const QList<QWidget*>& ordem)
{
    for (int i = 0; i + 1 < ordem.size(); ++i)
        EnterVaiPara(ordem.at(i), ordem.at(i + 1));
}

namespace {
// Validador que corrige o texto enquanto se digita (maiúsculas ou minúsculas e '.' por ','), o deixa composto (NFC)
// e limita o número de caracteres.
class Corretor : public QValidator
{
public:
    explicit Corretor(QLineEdit* dono) : QValidator(dono), m_dono(dono)
    {
        connect(dono, &QLineEdit::textChanged, this, [this](const QString& t) { m_anterior = t; });
        m_anterior = dono->text();
    }
    bool maiusculas = false;
    bool minusculas = false;
    bool virgula = false;
    int limite = 0;
    State validate(QString& texto, int& posicao) const override
    {
        if (maiusculas)
            texto = texto.toUpper();
        if (minusculas)
            texto = texto.toLower();
        if (virgula)
            texto.replace(QLatin1Char('.'), QLatin1Char(','));
        const QString composto = db::Composto(texto);
        if (composto != texto) {
            posicao = int(std::min(db::Composto(texto.left(posicao)).size(), composto.size()));
            texto = composto;
        }
        if (limite > 0 && db::CaracteresNaColuna(texto) > limite) {
            limita(texto, posicao);
            // Nada do que foi digitado cabe: a edição é recusada e o texto fica como estava, sem contar como
            // edição. Um texto posto pelo programa (sem o que desfazer) é só cortado.
            if (texto == m_anterior && m_dono->isUndoAvailable())
                return Invalid;
        }
        return Acceptable;
    }

private:
    // Do que acabou de entrar (entre o fim do que não mudou e o cursor) fica o começo que cabe, até o fim de um
    // caractere do texto digitado: um que não cabe inteiro não entra, nem um acento ou um tom de pele que juntaria
    // a um caractere que já estava.
    void limita(QString& texto, int& posicao) const
    {
        qsizetype inicio = 0;
        while (inicio < posicao && inicio < m_anterior.size() && texto.at(inicio) == m_anterior.at(inicio))
            ++inicio;
        const QString resto = texto.mid(posicao);
        const int livres = limite - db::CaracteresNaColuna(resto);
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, texto);
        f.setPosition(posicao);
        for (qsizetype corte = f.isAtBoundary() ? posicao : f.toPreviousBoundary(); corte > inicio;
             corte = f.toPreviousBoundary()) {
            if (db::CaracteresNaColuna(texto.left(corte)) <= livres) {
                texto = texto.left(corte) + resto;
                posicao = int(corte);
                return;
            }
        }
        if (db::CaracteresNaColuna(texto.left(inicio)) <= livres) {
            texto = texto.left(inicio) + resto;
            posicao = int(inicio);
            return;
        }
        // O que já estava não cabe (um texto posto pelo programa): o começo que cabe, em caracteres inteiros.
        texto = db::Corta(texto, limite);
        posicao = int(std::min<qsizetype>(posicao, texto.size()));
    }

    QLineEdit* m_dono;
    QString m_anterior; // o texto antes da edição em curso
};

Corretor* corretorDe(QLineEdit* edit)
{
    auto* c = dynamic_cast<Corretor*>(const_cast<QValidator*>(edit->validator()));
    if (!c) {
        c = new Corretor(edit);
        edit->setValidator(c);
    }
    return c;
}
} // namespace

void CaixaAlta(QLineEdit* edit) { corretorDe(edit)->maiusculas = true; }

void CaixaBaixa(QLineEdit* edit) { corretorDe(edit)->minusculas = true; }

void VirgulaDecimal(QLineEdit* edit) { corretorDe(edit)->virgula = true; }

void LimitaCaracteres(QLineEdit* edit, int caracteres)
{
    corretorDe(edit)->limite = caracteres;
    // O limite do Qt conta posições do QString e corta no meio de um caractere, antes de o texto ser composto: o
    // validador limita sozinho. Pôr o limite faz o texto que já está na caixa passar por ele.
    edit->setMaxLength(32767);
}

int LimiteCaracteres(const QLineEdit* edit)
{
    const auto* c = dynamic_cast<const Corretor*>(edit->validator());
    return c ? c->limite : 0;
}

void RecusaNumero(QWidget* caixa)
{
    interacao().mensagem(db::TextoValorNumerico());
    Foco(caixa);
}

std::optional<double> NumeroDaCaixa(QLineEdit* caixa, db::NumeroLido (*le)(const QString&))
{
    const db::NumeroLido n = le(caixa->text());
    if (n.valido())
        return n.valor;
    RecusaNumero(caixa);
    return std::nullopt;
}

void Senha(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(edit->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 42; }"));
}

void AoSair(QWidget* campo, std::function<void()> acao, const QList<QWidget*>& saidas)
{
    campo->installEventFilter(new FiltroFoco(campo, std::move(acao), {}, saidas));
}

void AoEntrar(QWidget* campo, std::function<void()> acao)
{
    campo->installEventFilter(new FiltroFoco(campo, {}, std::move(acao), {}));
}

void NomeAcessivel(QWidget* w, const QString& rotulo)
{
    QString nome = rotulo;
    nome.remove(QLatin1Char('&'));
    nome = nome.trimmed();
    if (auto* valor = qobject_cast<QLabel*>(w)) {
        RotuloDeValor(valor, nome);
        return;
    }
    w->setAccessibleName(nome.isEmpty() ? w->objectName() : nome);
}

void RotuloDeValor(QLabel* valor, const QString& legenda)
{
    // Sem nome acessível próprio, o nome é o texto mostrado, e o Qt avisa a tecnologia assistiva
    // a cada setText; a legenda fica na descrição.
    valor->setAccessibleName(QString());
    QString descricao = legenda;
    valor->setAccessibleDescription(
        descricao.remove(QLatin1Char('&')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed());
}

} // namespace ui
