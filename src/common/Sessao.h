#pragma once
// Valores da sessão, guardados durante toda a execução.
#include <QString>

namespace sessao {

inline QString IPServidor;          // endereço do servidor do banco, "" para o arquivo local
inline QString OperadorLogado;      // nome do usuário logado
inline QString UsuarioLogado;       // NOME do usuário que entrou, como guardado
inline QString MasterLogado;        // MASTER desse usuário
inline int AcessoUsuario = 0;       // máscara de direitos do usuário logado
inline int AcessoConfirmado = 0;    // máscara do último usuário que confirmou
inline QString MasterConfirmado;    // MASTER do último usuário que confirmou
inline QString EmpresaNome;         // nome da empresa
inline QString CodigoSelecionado;   // código devolvido pelas telas de busca
inline QString CodProdLocalizado;   // cópia do código de produto devolvido pela busca de produto
inline QString CalendarioAberto;    // "S" enquanto o calendário está aberto
inline QString LogonOK = QStringLiteral("N");
inline int TentativasLogin = 0;
inline QString PortaImpressora;
inline QString TipoImpressora;
inline QChar SeparadorData = QLatin1Char('/'); // separador de datas das configurações regionais da estação

// Volta todos os valores ao início (testes).
void Reinicia();

// Pede o fim do programa: o laço de eventos termina assim que puder.
void EncerraPrograma();
bool EncerramentoPedido();

} // namespace sessao
