/*
 * Opens or refuses a command by its gate. Bit passes at once when the logged user's mask has the
 * bit. Otherwise it resets the session value, runs TFormAcessos and tests what that dialog stored,
 * as the Master, MasterSenhas and Esvaziar gates always do.
 */
#include "Portao.h"

#include "UnitAcessos.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "ui/Interacao.h"

const char* const kAcessoNaoAutorizado = "       Acesso não autorizado         ";

namespace {

void confirma()
{
    TFormAcessos acessos;
    interacao().executa(acessos);
}

bool tem(int mascara, int bit) { return TemAcesso(mascara, bit) == QLatin1String("S"); }

} // namespace

bool PassaPortao(Portao portao, int bit)
{
    bool passa = false;
    switch (portao) {
    case Portao::Nenhum:
        return true;
    case Portao::Bit:
        if (tem(sessao::AcessoUsuario, bit))
            return true;
        // Reset first so a cancelled confirmation cannot pass on an earlier mask.
        sessao::AcessoConfirmado = 0;
        confirma();
        passa = tem(sessao::AcessoConfirmado, bit);
        break;
    case Portao::Master:
    case Portao::MasterSenhas:
        sessao::MasterConfirmado = QStringLiteral("N");
        if (portao == Portao::MasterSenhas)
            sessao::AcessoConfirmado = 0;
        confirma();
        passa = sessao::MasterConfirmado == QLatin1String("S");
        break;
    case Portao::Esvaziar:
        sessao::AcessoConfirmado = 0;
        confirma();
        // Esvaziar ignores the bit argument and always tests bit 1.
        passa = tem(sessao::AcessoConfirmado, 1);
        break;
    }
    if (!passa)
        interacao().mensagem(QString::fromUtf8(kAcessoNaoAutorizado));
    return passa;
}
