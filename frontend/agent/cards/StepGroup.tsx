import { useMemo } from "react";
import type { ConversationItem } from "../types";
import { ContainerInventory } from "./ContainerInventory";
import { findContainers } from "./containers";
import { TicketCard } from "./TicketCard";
import { readTicket, type Ticket } from "./ticket";
import { ToolStep } from "./ToolStep";

/** A run of tool calls: the steps, then the latest container inventory, then a card per filed ticket. */
export function StepGroup({ items, live }: { items: ConversationItem[]; live: boolean }) {
  // Read once per change of the items: a scan's result can be large.
  const containers = useMemo(() => findContainers(items), [items]);
  const tickets = useMemo(() => {
    const found: { id: string; ticket: Ticket }[] = [];
    for (const item of items) {
      const ticket = item.tool ? readTicket(item.tool) : null;
      if (ticket) found.push({ id: item.id, ticket });
    }
    return found;
  }, [items]);
  return (
    <div className="step-group" data-card="steps">
      {items.map((item) => item.tool && <ToolStep key={item.id} tool={item.tool} groupLive={live} />)}
      {containers && <ContainerInventory containers={containers} />}
      {tickets.map(({ id, ticket }) => (
        <TicketCard key={id} ticket={ticket} />
      ))}
    </div>
  );
}
