// Showing the current record.
#pragma once

// Shows CatalogRecord: 'S' on the screen, 'P' on the printer.
void ShowRecord(char how);
