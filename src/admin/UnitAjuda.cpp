/*
 * A help dialog with a header, a grid of topics and a read-only text box. The grid and the box
 * share TabAjuda, which holds the rows of AJUDA whose PRODUTO equals kProduto. Whenever the
 * dataset moves to another row or its data changes, mostraTopico copies the current row's
 * HISTORICO into the text box. Closing the dialog closes the dataset.
 */
#include "UnitAjuda.h"

#include "db/Dataset.h"
#include "ui/Edicao.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

const char* const TFormAjuda::kProduto = "QUORVEL";

TFormAjuda::TFormAjuda(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do Sistema"));
    setFixedSize(620, 440);

    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("Panel1"));
    cabecalho->setGeometry(0, 0, 620, 72);
    cabecalho->setAutoFillBackground(true);
    QPalette branco = cabecalho->palette();
    branco.setColor(QPalette::Window, Qt::white);
    cabecalho->setPalette(branco);
    Label1 = ui::Rotulo(cabecalho, "Label1", QStringLiteral("Tarquen Informática"), 16, 10, 400);
    QFont grande = Label1->font();
    grande.setBold(true);
    grande.setPointSize(14);
    Label1->setFont(grande);
    Label1->setGeometry(16, 8, 400, 28);
    Label2 = ui::Rotulo(cabecalho, "Label2", QStringLiteral("Sistema Tarquen"), 16, 42, 400);
    Image1 = new QLabel(cabecalho);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(548, 8, 56, 56);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignCenter);

    TabAjuda = new db::Dataset(this);
    TabAjuda->defineTabela(QStringLiteral("AJUDA"));
    // kProduto is the query's only parameter, bound to its single '?', and ORDER BY ID sets the
    // order of topics in the grid.
    TabAjuda->defineSql(
        QStringLiteral("SELECT ID, PRODUTO, LINHA, TOPICO, HISTORICO FROM AJUDA WHERE PRODUTO = ? ORDER BY ID"),
        {QString::fromLatin1(kProduto)});

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 80, 210, 300);
    ui::NomeAcessivel(DBGrid1, QStringLiteral("Topico"));
    ui::LigaGrade(DBGrid1, TabAjuda, {ui::ColunaGrade(QStringLiteral("TOPICO"), QStringLiteral("Topico"), 190)});
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setGeometry(226, 80, 386, 300);
    DBMemo1->setReadOnly(true);
    ui::NomeAcessivel(DBMemo1, QStringLiteral("DBMemo1"));
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Fechar"), 502, 392, 110, 36);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Both signals refresh the text box, so it follows row moves in the grid and also reloads of
    // the data.
    connect(TabAjuda, &db::Registros::linhaMudou, this, [this] { mostraTopico(); });
    connect(TabAjuda, &db::Registros::dadosMudaram, this, [this] { mostraTopico(); });

    // Opening the dataset and moving to the first row both go through Protegido.
    Protegido([this] {
        TabAjuda->abre();
        TabAjuda->primeiro();
    });
    // Called directly as well, so the box is set even if the dataset did not open; mostraTopico
    // clears it when the dataset is inactive or empty.
    mostraTopico();
    DBGrid1->setFocus();
}

void TFormAjuda::mostraTopico()
{
    const QVariant v =
        TabAjuda->ativo() && !TabAjuda->vazio() ? TabAjuda->valor(QStringLiteral("HISTORICO")) : QVariant();
    // A BLOB that arrives as bytes is decoded as UTF-8, any other value goes through toString, and
    // an empty QVariant gives empty text.
    DBMemo1->setPlainText(v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString());
}

void TFormAjuda::done(int r)
{
    // done covers both accept and reject, so the dataset is closed however the dialog ends.
    TabAjuda->fecha();
    QDialog::done(r);
}
