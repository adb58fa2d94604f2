/*
 * Resets the shared session values and records a request to quit. EncerraPrograma sets a flag and
 * asks the Qt event loop to exit with code 0. EncerramentoPedido reports that flag until Reinicia
 * clears it.
 */
#include "Sessao.h"

#include <QCoreApplication>

namespace sessao {

namespace {
bool g_encerrar = false;
}

void Reinicia()
{
    IPServidor.clear();
    OperadorLogado.clear();
    UsuarioLogado.clear();
    MasterLogado.clear();
    AcessoUsuario = 0;
    AcessoConfirmado = 0;
    MasterConfirmado.clear();
    EmpresaNome.clear();
    CodigoSelecionado.clear();
    CodProdLocalizado.clear();
    CalendarioAberto.clear();
    LogonOK = QStringLiteral("N");
    TentativasLogin = 0;
    PortaImpressora.clear();
    TipoImpressora.clear();
    SeparadorData = QLatin1Char('/');
    g_encerrar = false;
}

void EncerraPrograma()
{
    g_encerrar = true;
    QCoreApplication::exit(0);
}

bool EncerramentoPedido() { return g_encerrar; }

} // namespace sessao
