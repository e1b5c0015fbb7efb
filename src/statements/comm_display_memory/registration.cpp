/*
 * Adds the serial, SPI, LCD, EEPROM and external memory statements to the registry it is given,
 * each with its keyword and help key. The registry receives each statement object through a
 * unique_ptr.
 */
#include "core/statement.h"
#include "statements/comm_display_memory/eeprom_statements.h"
#include "statements/comm_display_memory/memory_statements.h"
#include "statements/comm_display_memory/spi_statements.h"
#include "statements/comm_display_memory/usart_statements.h"
#include "statements/comm_display_memory/lcd_statements.h"
#include "statements/registration.h"

namespace trell {
void RegisterCommStatements(StatementRegistry& r) {
    r.add(std::make_unique<UsartConfigStatement>(), {"USART_CONFIG"}, "USART_Config");
    r.add(std::make_unique<RxStoreStatement>(), {"RX_STORE"}, "RX_Store");
    r.add(std::make_unique<TxLoadStatement>(), {"TX_LOAD"}, "TX_Load");
    // The flag selects the variant of a shared class: true waits for transmission, false for
    // reception.
    r.add(std::make_unique<WaitUsartStatement>(true), {"WAIT_TX"}, "Wait_TX");
    r.add(std::make_unique<WaitUsartStatement>(false), {"WAIT_RX"}, "Wait_RX");
    // The help key is spelled RX_err_check, as in UsartDescriptions, while the recorded line
    // begins with RX_err_chk.
    r.add(std::make_unique<RxErrChkStatement>(), {"RX_ERR_CHK"}, "RX_err_check");
    r.add(std::make_unique<SpiConfigStatement>(), {"SPI_CONFIG"}, "SPI_Config");
    r.add(std::make_unique<SpiSendStatement>(), {"SPI_SEND"}, "SPI_Send");
    // True gives the receive variant and false the error check.
    r.add(std::make_unique<SpiVariableStatement>(true), {"SPI_RECEIVE"}, "SPI_Receive");
    r.add(std::make_unique<SpiVariableStatement>(false), {"SPI_ERR_CHK"}, "SPI_err_chk");
    RegisterLcdStatements(r);
    r.add(std::make_unique<EepromStatement>(false), {"EEPROM_READ"}, "EEPROM_Read");
    // For both the EEPROM and the memory class, true is the write variant.
    r.add(std::make_unique<EepromStatement>(true), {"EEPROM_WRITE"}, "EEPROM_Write");
    r.add(std::make_unique<MemInitStatement>(), {"MEM_INIT"}, "Mem_Init");
    r.add(std::make_unique<MemStatement>(false), {"MEM_READ"}, "Mem_Read");
    r.add(std::make_unique<MemStatement>(true), {"MEM_WRITE"}, "Mem_Write");
}
}  // namespace trell
