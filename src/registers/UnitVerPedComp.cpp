/*
 * Lists every purchase order with its supplier's name and, on close, stores the highlighted
 * order's code in the session. The constructor binds the grid and then opens the query. FormClose
 * overrides the search base's hook: it reads the current row first and closes the query after.
 */
#include "UnitVerPedComp.h"

#include "common/Sessao.h"
#include "ui/Edicao.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>


TFormVerPedComp::TFormVerPedComp(QWidget* parent) : TelaBusca(parent)
{
    setObjectName(QStringLiteral("FormVerPedComp"));
    setWindowTitle(QStringLiteral(".: Ver pedidos pentendes (Compras) :."));
    setFixedSize(640, 340);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 8, 624, 284);
    ui::NomeAcessivel(DBGrid1);

    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(532, 300, 100, 30);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());

    // Todas as linhas de COMPRAS na ordem da tabela; o nome do fornecedor vem junto, na mesma consulta.
    TabCompras = new db::Dataset(this);
    TabCompras->setObjectName(QStringLiteral("TabCompras"));
    // The subquery takes FIRST 1, so a supplier code with several FORNECEDOR rows still gives one
    // name. A code with no match gives null.
    TabCompras->defineSql(QStringLiteral("SELECT C.*, (SELECT FIRST 1 F.NOME FROM FORNECEDOR F "
                                         "WHERE F.CODIGO = C.FORNE) AS NOMEFORNE FROM COMPRAS C"));
    ui::LigaGrade(DBGrid1, TabCompras,
                  {ui::ColunaGrade(QStringLiteral("CODIGO"), {}, 60), ui::ColunaGrade(QStringLiteral("DATA"), {}, 70),
                   ui::ColunaGrade(QStringLiteral("NOMEFORNE"), QStringLiteral("Fornecedor"), 150),
                   ui::ColunaGrade(QStringLiteral("OBS"), {}, 323)});

    // Qualquer tecla de caractere digitada na grade fecha a tela; setas só movem.
    AoEvento(DBGrid1, TeclaDeCaractere, [this] { accept(); });
    AoDuploClique(DBGrid1, [this] { accept(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // The query is opened only after the grid is bound to it.
    Protegido([this] { TabCompras->abre(); });
    DBGrid1->setFocus();
}

void TFormVerPedComp::FormClose()
{
    // The code is read before fecha(), so it comes from the row still highlighted.
    sessao::CodigoSelecionado = CodigoInteiroAtual(*TabCompras);
    TabCompras->fecha();
}
