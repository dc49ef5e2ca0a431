import { Link } from "react-router-dom";
import { PRODUCT_NAME } from "../core/config";
import { Logo } from "../core/ui/Logo";
import { MAIN_ITEMS, SETTINGS_ITEM } from "./nav-items";
import { NavLinkItem } from "./NavLinks";

/** The rail on the left: the logo, the main pages, and the settings pinned at the bottom. */
export function NavRail({ badge }: { badge: number }) {
  return (
    <nav className="rail" aria-label="主导航">
      <Link to="/" className="rail-logo" title={PRODUCT_NAME}>
        <Logo size={42} />
      </Link>
      <div className="rail-items">
        {MAIN_ITEMS.map((item) => (
          <NavLinkItem key={item.to} item={item} badge={badge} className="rail-link" />
        ))}
      </div>
      <NavLinkItem item={SETTINGS_ITEM} badge={0} className="rail-link rail-settings" />
    </nav>
  );
}

/** On narrow screens, the bar at the bottom with the main pages. */
export function TabBar({ badge }: { badge: number }) {
  return (
    <nav className="tabbar" aria-label="主导航">
      {MAIN_ITEMS.map((item) => (
        <NavLinkItem key={item.to} item={item} badge={badge} className="tabbar-link" />
      ))}
    </nav>
  );
}
