/*
 * Defines the command tables of the main window and the functions that open screens. Each menu
 * item and picture button pairs a target name with a gate and a mask bit. TForm1 looks the target
 * up in AbridoresDeTelas and enables it only if it is found there or is one of the window's own
 * actions. It then runs PassaPortao before calling the opener. The target string is the only link
 * between the tables, so keys and alvo values must match exactly.
 */
#include "Comandos.h"

#include "admin/UnitAjuImp.h"
#include "admin/UnitAjuda.h"
#include "admin/UnitCFG.h"
#include "admin/UnitEmpresa.h"
#include "admin/UnitLimpa.h"
#include "admin/UnitManSen.h"
#include "admin/UnitLogs.h"
#include "admin/UnitPorta.h"
#include "admin/UnitSetupImp.h"
#include "labels/UnitEtiqsimples.h"
#include "labels/UnitEtiqueta.h"
#include "labels/UnitEtiqueta2.h"
#include "movements/UnitAltLan.h"
#include "movements/UnitCompras.h"
#include "movements/UnitMovEst2.h"
#include "registers/UnitCCustos.h"
#include "registers/UnitCliente.h"
#include "registers/UnitKit.h"
#include "registers/UnitTipos.h"
#include "registers/Unitforne.h"
#include "registers/Unitforpro.h"
#include "reports/UnitImpRap.h"
#include "registers/UnitProd.h"
#include "session/UnitSetuprede.h"
#include "ui/Interacao.h"

namespace {

// Each call of the returned function builds a new screen on the stack, runs it modally through
// interacao() and destroys it on return, so nothing carries over between openings; Tela must be
// default-constructible.
template <class Tela>
std::function<void()> Abre()
{
    return [] {
        Tela tela;
        interacao().executa(tela);
    };
}

// Converts the UTF-8 literals, which hold accented text such as Lançamento, into QString; both
// separator flags default to off.
ItemMenu item(const char* menu, const char* texto, Portao p, int bit, const char* alvo, bool antes = false,
              bool depois = false)
{
    return {QString::fromUtf8(menu), QString::fromUtf8(texto), p, bit, QString::fromUtf8(alvo), antes, depois};
}

} // namespace

// List order is display order: criaMenu creates a menu the first time its title appears and
// appends items in sequence. The bit column is one mask bit tested by TemAcesso, for example 2 for
// stock movement and changing entries, 4 for the stock reports and 16 for the registers; rows with
// Portao::Nenhum carry 0.
QList<ItemMenu> ItensDoMenu()
{
    const char* arq = "&1-Arquivos";
    const char* rel = "&2-Relatorios";
    const char* cad = "&3-Cadastros";
    const char* com = "&4-Controle de Compras";
    const char* exp = "&5-Exporta";
    const char* set = "&6-Setup";
    const char* sai = "&7-Sair do Programa";
    // Short aliases keep each table row on one line.
    const Portao n = Portao::Nenhum, b = Portao::Bit;
    // Sair and Backup each appear twice, and every row still becomes its own action. The Esvaziar
    // row's bit 1 matches what PassaPortao tests, since that gate ignores the bit it is given.
    return {
        item(arq, "&A-Movimenta Estoque", b, 2, "TFormMovEst2"),
        item(arq, "&C-Altera Lançamento", b, 2, "TFormAltLan"),
        item(arq, "&D-Arquivo de Log do Sistema", n, 0, "TFormLogs"),
        item(arq, "&E-Sair do Programa", n, 0, "Sair", true),
        item(rel, "&A-Posição do Estoque Atual", b, 4, "TFormImpRap"),
        item(rel, "&B-Balancete mensal p/mês", b, 4, "TFormBalMen"),
        item(rel, "&C-Relatório entrada/saida p/Fornecedor", b, 4, "TFormEstFor"),
        item(rel, "&D-Relatório de Saida p/Centro de Custo  ", b, 4, "TFormBalCen"),
        item(rel, "&E-Relatório de Saida por Cliente", b, 4, "TFormBalCli"),
        item(rel, "&F-Ficha de Movimento", b, 8, "TFormFicMov2"),
        item(rel, "&G-Listagem Geral dos Produtos", n, 0, "TFormListGeral"),
        item(rel, "I&-Etiqueta Argox", n, 0, "TFormEtiqueta2"),
        item(rel, "&H-Etiquetas Cod Barra (Grandes)", n, 0, "TFormEtiqueta"),
        item(rel, "&Z-Etiquetas Cod Barra (Pequenas)", n, 0, "TFormEtiqsimples"),
        item(rel, "&R-Tabela de Venda", n, 0, "TFormVenda"),
        item(rel, "&J-Relatorio de Entrada", b, 2, "TFormEntrada", true),
        item(rel, "&L-Relatorio de Saida", b, 2, "TFormRelSai"),
        item(rel, "&M-Listagem de Fornecedor", n, 0, "TFormRelFor", true),
        item(rel, "&N-Listagem de Clientes", n, 0, "TFormRelCli"),
        item(rel, "&O-Inventário", n, 0, "TFormInve"),
        item(rel, "&P-Estoque Minimo", n, 0, "TFormEstMin"),
        item(rel, "&Q-Contar Estoque", n, 0, "TFormContar"),
        item(rel, "&R-Relatório validade produtos", n, 0, "TFormDatValid"),
        item(cad, "&A-Cadastro de Produtos", b, 1, "TFormProd"),
        item(cad, "&B-Cadastro de Fornecedor", b, 16, "TFormForne"),
        item(cad, "&C-Cadastro de Cliente", b, 16, "TFormCliente"),
        item(cad, "&D-Cadastro da Empresa", n, 0, "TFormEmpresa"),
        item(cad, "&E-Cadastro de Familia / Grupos", b, 16, "TFormTipos", true),
        item(cad, "&F-Cadastro de Centro de Custo ", b, 16, "TFormCCustos"),
        item(cad, "&G-Manutenção de Senha", Portao::MasterSenhas, 0, "TFormManSen", true),
        item(cad, "&J-Alterar Arq (Forne x Prod)", n, 0, "TFormforpro"),
        item(com, "&A-Cadastro de Pedido", b, 64, "TFormCompras", true, true),
        item(exp, "&A-Exporta arquivo para Excel", n, 0, "TFormExpExcel"),
        item(set, "&X-Altera o Logo da Empresa", n, 0, "Logo"),
        item(set, "&L-Inicializar todos os arquivos  (Zerar)", Portao::Esvaziar, 1, "TFormLimpa"),
        item(set, "&M-Configura Programa", Portao::Master, 0, "TFormCFG"),
        item(set, "&E-Setup Configura Rede (IP Servidor)", n, 0, "TFormSetupRede", true),
        item(set, "&H-Copia de Segurança (Backup)", n, 0, "Backup", true),
        item(set, "&J-Copia de Segurança (Restore)", n, 0, "Backup"),
        item(sai, "&A-Sair do Programa", n, 0, "Sair"),
    };
}

// Order matters: TForm1::criaBotoes pairs the i-th entry with the i-th label and colour of its own
// list, and habilitaComandos reads this list again by index, so both lists must keep the same
// length and order.
QList<BotaoFigura> BotoesDeFigura()
{
    return {
        {QStringLiteral("Image3"), Portao::Bit, 1, QStringLiteral("TFormProd")},
        {QStringLiteral("Image4"), Portao::Bit, 2, QStringLiteral("TFormMovEst2")},
        {QStringLiteral("Image5"), Portao::Bit, 32, QStringLiteral("TFormKit")},
        {QStringLiteral("Image6"), Portao::Bit, 64, QStringLiteral("TFormCompras")},
        {QStringLiteral("Image7"), Portao::Bit, 4, QStringLiteral("TFormImpRap")},
        {QStringLiteral("Image8"), Portao::Bit, 8, QStringLiteral("TFormFicMov2")},
        {QStringLiteral("Image9"), Portao::Nenhum, 0, QStringLiteral("Sair")},
    };
}

// Keys must equal the alvo strings of the tables above; TForm1 copies this map once when it is
// built.
QHash<QString, std::function<void()>> AbridoresDeTelas()
{
    // Uma linha por tela construída.
    return {
        {QStringLiteral("TFormSetupRede"), Abre<TFormSetupRede>()},
        {QStringLiteral("TFormEmpresa"), Abre<TFormEmpresa>()},
        {QStringLiteral("TFormCFG"), Abre<TFormCFG>()},
        {QStringLiteral("TFormManSen"), Abre<TFormManSen>()},
        {QStringLiteral("TFormLogs"), Abre<TFormLogs>()},
        {QStringLiteral("TFormLimpa"), Abre<TFormLimpa>()},
        {QStringLiteral("TFormImpRap"), Abre<TFormImpRap>()},
        {QStringLiteral("TFormProd"), Abre<TFormProd>()},
        {QStringLiteral("TFormKit"), Abre<TFormKit>()},
        {QStringLiteral("TFormMovEst2"), Abre<TFormMovEst2>()},
        {QStringLiteral("TFormCompras"), Abre<TFormCompras>()},
        {QStringLiteral("TFormAltLan"), Abre<TFormAltLan>()},
        {QStringLiteral("TFormForne"), Abre<TFormForne>()},
        {QStringLiteral("TFormCliente"), Abre<TFormCliente>()},
        {QStringLiteral("TFormTipos"), Abre<TFormTipos>()},
        {QStringLiteral("TFormCCustos"), Abre<TFormCCustos>()},
        {QStringLiteral("TFormforpro"), Abre<TFormforpro>()},
        {QStringLiteral("TFormEtiqueta"), Abre<TFormEtiqueta>()},
        {QStringLiteral("TFormEtiqsimples"), Abre<TFormEtiqsimples>()},
        {QStringLiteral("TFormEtiqueta2"), Abre<TFormEtiqueta2>()},
    };
}

// Kept out of AbridoresDeTelas, so these screens never count as built targets when TForm1 enables
// its menu.
QHash<QString, std::function<void()>> AbridoresSemMenu()
{
    return {
        {QStringLiteral("TFormSetupImp"), Abre<TFormSetupImp>()},
        {QStringLiteral("TFormAjuImp"), Abre<TFormAjuImp>()},
        {QStringLiteral("TFormPorta"), Abre<TFormPorta>()},
        {QStringLiteral("TFormAjuda"), Abre<TFormAjuda>()},
    };
}
