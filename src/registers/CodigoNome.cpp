/*
 * A code-and-name register dialog that reads the configured SQL into a db::Dataset shown in a
 * grid, with an unbound code box and name box above it. FormCreate opens the rows ordered by
 * CODIGO and copies the first one into the boxes. Navigation buttons, grid clicks and key releases
 * copy the current row through mostra. "Confirme" writes through cadastro::GravaCodigoNome,
 * passing the name the grid copy held, and then reopens the rows on that code. "Excluir" deletes
 * by the ID the database has now. done closes the dataset before the dialog ends.
 */
#include "CodigoNome.h"

#include "BuscaComum.h"
#include "common/UnitBiblioteca.h"
#include "db/Otimista.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Soltar uma tecla na grade copia a linha para as caixas, sem tirar a tecla da grade.
class AoSoltarTecla : public QObject
{
public:
    // The grid is the filter's QObject parent, so the filter is destroyed with the grid.
    AoSoltarTecla(QObject* dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease)
            m_acao();
        // Returning false lets the grid handle the key as usual; the copy runs on release, after
        // the press has already been handled.
        return false;
    }

private:
    std::function<void()> m_acao;
};

QToolButton* BotaoTexto(QWidget* pai, const char* nome, const QString& texto, int x)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setGeometry(x, 8, 80, 28);
    // Without focus the button leaves the keyboard in the code or name box when clicked.
    b->setFocusPolicy(Qt::NoFocus);
    ui::NomeAcessivel(b, texto);
    return b;
}

} // namespace

TelaCodigoNome::TelaCodigoNome(const Config& config, QWidget* parent) : QDialog(parent), m_config(config)
{
    setObjectName(config.objeto);
    setWindowTitle(config.titulo);
    // Every widget is placed at a fixed position, so the dialog size is fixed to match.
    setFixedSize(440, 430);

    m_tabela = new db::Dataset(this);
    m_tabela->defineTabela(config.registro->tabela);
    m_tabela->defineSql(config.sql);

    SpeedButton9 =
        ui::BotaoFigura(this, "SpeedButton9", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"), 8, 8);
    SpeedButton8 =
        ui::BotaoFigura(this, "SpeedButton8", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"), 38, 8);
    SpeedButton2 = ui::BotaoFigura(this, "SpeedButton2", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"), 68, 8);
    SpeedButton4 = ui::BotaoFigura(this, "SpeedButton4", QStyle::SP_MediaSkipForward, QStringLiteral("Último"), 98, 8);
    SpeedButton1 = BotaoTexto(this, "SpeedButton1", QStringLiteral("Novo"), 176);
    SpeedButton3 = BotaoTexto(this, "SpeedButton3", QStringLiteral("Excluir"), 264);
    SpeedButton7 = BotaoTexto(this, "SpeedButton7", QStringLiteral("Retornar"), 352);

    GroupBox1 = new QGroupBox(config.tituloQuadro, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 44, 424, 112);
    Edit1 =
        ui::Caixa(GroupBox1, "Edit1", ui::Rotulo(GroupBox1, "Label1", QStringLiteral("Codigo"), 12, 22), 12, 40, 100);
    // Eleven characters fits "-2147483648", the longest text of a 32-bit integer.
    ui::LimitaCaracteres(Edit1, 11);
    Edit2 = ui::Caixa(GroupBox1, "Edit2", ui::Rotulo(GroupBox1, "Label2", QStringLiteral("SubIten"), 120, 22), 120, 40,
                      292);
    ui::CaixaAlta(Edit1);
    ui::CaixaAlta(Edit2);
    BitBtn1 = ui::Botao(GroupBox1, "BitBtn1", QStringLiteral("Confirme"), 312, 74, 100);
    ui::OrdemEnter({Edit1, Edit2, BitBtn1});
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, BitBtn1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 164, 424, 258);
    ui::NomeAcessivel(DBGrid1);
    ui::LigaGrade(DBGrid1, m_tabela,
                  {ui::ColunaGrade(QStringLiteral("CODIGO"), {}, 80),
                   ui::ColunaGrade(config.registro->colunaNome, config.tituloColunaNome, 250)});

    // Wraps a member handler in a lambda so each button runs it inside Protegido.
    auto liga = [this](QAbstractButton* b, void (TelaCodigoNome::*tratamento)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    liga(SpeedButton1, &TelaCodigoNome::SpeedButton1Click);
    liga(SpeedButton3, &TelaCodigoNome::SpeedButton3Click);
    liga(BitBtn1, &TelaCodigoNome::BitBtn1Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &QDialog::reject);
    // i is captured by value, so the buttons get 0, 1, 2 and 3 in the order listed: SpeedButton9
    // first, SpeedButton8 previous, SpeedButton2 next, SpeedButton4 last.
    int i = 0;
    for (QToolButton* b : {SpeedButton9, SpeedButton8, SpeedButton2, SpeedButton4}) {
        connect(b, &QToolButton::clicked, this, [this, i] { Protegido([this, i] { Navega(i); }); });
        ++i;
    }
    connect(DBGrid1, &QTableView::clicked, this, [this] { DBGrid1Mostra(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1Mostra(); });
    DBGrid1->installEventFilter(new AoSoltarTecla(DBGrid1, [this] { DBGrid1Mostra(); }));
    IgnoraEsc(this);

    // Runs after every widget exists, because it fills Edit1 and Edit2.
    Protegido([this] { FormCreate(); });
    ui::Foco(Edit1);
}

QString TelaCodigoNome::codigo(qint64 n) const
{
    // With seisDigitos, 42 is shown as "000042"; otherwise it is shown as "42".
    return m_config.seisDigitos ? FormataFigura(QStringLiteral("000000"), double(n)) : QString::number(n);
}

void TelaCodigoNome::abre()
{
    // The order is set after reopening, and the dataset is then moved to the first row in code
    // order.
    m_tabela->reabre();
    m_tabela->defineOrdem({QStringLiteral("CODIGO")});
    m_tabela->primeiro();
}

void TelaCodigoNome::mostra(bool formatado)
{
    // recNo 0 means the dataset has no current row, which happens when it is empty.
    const bool temLinha = m_tabela->ativo() && m_tabela->recNo() > 0;
    const qint64 n = temLinha ? m_tabela->valor(QStringLiteral("CODIGO")).toLongLong() : 0;
    // Tabela vazia: os grupos mostram 000000; os centros de custo, a caixa vazia.
    if (!temLinha)
        Edit1->setText(m_config.seisDigitos ? codigo(0) : QString());
    else
        Edit1->setText(formatado ? codigo(n) : QString::number(n));
    Edit2->setText(temLinha ? m_tabela->texto(m_config.registro->colunaNome) : QString());
}

void TelaCodigoNome::FormCreate()
{
    abre();
    // A width of 0 or less leaves the name box unlimited.
    if (const int largura = m_tabela->campo(m_config.registro->colunaNome).largura; largura > 0)
        ui::LimitaCaracteres(Edit2, largura);
    mostra(true);
}

void TelaCodigoNome::SpeedButton1Click()
{
    // Reopening first lets the highest code include rows that other stations inserted. In CODIGO
    // order the last row holds that code. If the last code is 17, the box shows "000018" with
    // seisDigitos and "18" without; on an empty table it shows 1. Nothing is written until
    // "Confirme".
    Edit1->clear();
    Edit2->clear();
    abre();
    m_tabela->ultimo();
    const qint64 maior = m_tabela->recNo() > 0 ? m_tabela->valor(QStringLiteral("CODIGO")).toLongLong() : 0;
    Edit1->setText(codigo(maior + 1));
    ui::Foco(Edit1);
}

void TelaCodigoNome::BitBtn1Click()
{
    // Text that is not a 32-bit integer is replaced by "0" in the box, and nothing is written.
    const std::optional<int> n = cadastro::CodigoInteiro(Edit1->text());
    if (!n)
        Edit1->setText(QStringLiteral("0"));
    // 0 é o "todos" das listas de grupo dos relatórios: não é código de nenhum registro.
    if (!n || *n == 0)
        return;
    // As caixas não são ligadas: as recusas do banco nomeiam o campo pelos rótulos delas.
    const db::Legendas legendas{{QStringLiteral("CODIGO"), Edit1->accessibleName()},
                                {m_config.registro->colunaNome.toUpper(), Edit2->accessibleName()}};
    // O nome que a tela leu para o código, na cópia que a grade mostra (nada: ela não tem o código).
    std::optional<QVariant> lido;
    // The ID is tested first so that "no row" can be told apart from a row whose name is null. In
    // both cases lido is then the name value, which may itself be null.
    if (!m_tabela->procura(QStringLiteral("CODIGO"), *n, QStringLiteral("ID")).isNull())
        lido = m_tabela->procura(QStringLiteral("CODIGO"), *n, m_config.registro->colunaNome);
    // On RegistroMudou the screen reloads the code and rethrows so the caller still reports it.
    // Other errors leave without reopening.
    try {
        db::TraduzRecusas(legendas,
                          [&] { cadastro::GravaCodigoNome(*m_config.registro, *n, Edit2->text(), lido, legendas); },
                          {{m_config.registro->colunaNome, Edit2->text()}});
    } catch (const db::RegistroMudou&) {
        // Nada foi gravado: a tela mostra o código como outra estação o deixou.
        abre();
        m_tabela->localiza(QStringLiteral("CODIGO"), *n);
        mostra(true);
        throw;
    }
    // After a successful write the rows are reopened so the grid includes the new or changed row.
    abre();
    m_tabela->localiza(QStringLiteral("CODIGO"), *n);
}

void TelaCodigoNome::SpeedButton3Click()
{
    // Só a linha do código que a caixa mostra; sem essa linha no banco, nada acontece.
    const std::optional<int> n = cadastro::CodigoInteiro(Edit1->text());
    if (!n)
        return;
    // The ID comes from the database, not from the grid copy, so a row another station already
    // deleted is skipped silently.
    const QVariant id = cadastro::IdDoCodigo(*m_config.registro, *n);
    if (id.isNull())
        return;
    if (interacao().pergunta(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"),
                             Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao) != Botao::Sim)
        return;
    // Depois da exclusão fica atual a linha que vinha depois da excluída.
    m_tabela->localiza(QStringLiteral("CODIGO"), *n);
    // Position before deletion. Deleting row 5 of 5 leaves 4 rows, so min gives row 4. Deleting
    // row 2 of 5 lands on row 2, the former row 3.
    const int posicao = m_tabela->recNo();
    cadastro::ExcluiRegistro(*m_config.registro, id);
    abre();
    m_tabela->vaiPara(std::min(posicao, m_tabela->contagem()));
}

void TelaCodigoNome::Navega(int botao)
{
    // The move happens before mostra, so the boxes show the new current row with the formatted
    // code.
    m_tabela->navega(botao);
    mostra(true);
}

void TelaCodigoNome::DBGrid1Mostra()
{
    // Unlike the buttons, an empty grid leaves the boxes untouched.
    if (m_tabela->ativo() && m_tabela->recNo() > 0)
        mostra(false);
}

void TelaCodigoNome::done(int r)
{
    // Closed on every ending path: accept, reject and "Retornar".
    m_tabela->fecha();
    QDialog::done(r);
}
