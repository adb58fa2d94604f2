#pragma once
// Pasta de instalação e configurações da instalação.
// Tudo o que o programa guarda fica sob $TARQUEN_DIR (padrão ~/.local/share/tarquen).
#include <QString>

namespace instalacao {

QString PastaTarquen();        // $TARQUEN_DIR
QString PastaQuorvel();        // $TARQUEN_DIR/Quorvel
QString PastaImagens();        // $TARQUEN_DIR/Quorvel/imagens
QString CaminhoBancoLocal();   // $TARQUEN_DIR/Quorvel/ARMFBTARQ16.FDB
QString ArquivoSetupRede();    // Quorvel/SetupRede.Ini
QString ArquivoTempLogo();     // Quorvel/templogo.ini
QString ArquivoTrqSetup();     // TRQSETUP.INI (na pasta Tarquen)
QString ArquivoPorta();        // Quorvel/PORTA.INI
QString ArquivoEtiqueta1();    // Quorvel/etiqueta1.INI (etiquetas grandes)
QString ArquivoEtiqueta2();    // Quorvel/etiqueta2.INI (etiquetas pequenas)
QString ArquivoConfiguracao(); // Quorvel/quorvel.conf (somente o dono lê)

// Configurações da instalação, lidas de quorvel.conf (chave=valor) e sobrepostas pelo ambiente.
// Chave             variável de ambiente                padrão
// usuario_banco     QUORVEL_USUARIO_BANCO               SYSDBA
// senha_banco       QUORVEL_SENHA_BANCO                 brovintal
// senha_inicial     QUORVEL_SENHA_INICIAL               9736   (senha do primeiro usuário TARQUEN)
// servidor_padrao   QUORVEL_SERVIDOR_PADRAO             ""     (endereço padrão do servidor)
// caminho_servidor  QUORVEL_CAMINHO_SERVIDOR            caminho do banco local (caminho do banco no servidor)
QString Configuracao(const QString& chave);

// Cria quorvel.conf com os valores padrão quando ele não existe (permissão 0600)
// e tira a leitura e a escrita de grupo e outros de um arquivo que as tenha.
// Um quorvel.conf que não é um arquivo comum (link simbólico, FIFO, dispositivo, pasta) não é lido nem alterado:
// devolve a mensagem para mostrar (vazia se tudo bem).
QString GaranteConfiguracao();
// Só a conferência: a mesma mensagem quando quorvel.conf existe e não é um arquivo comum; nada é criado nem mudado.
QString ConfereConfiguracao();

} // namespace instalacao
